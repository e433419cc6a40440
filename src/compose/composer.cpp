/*
 * Composes a theme's cover letter and résumé. Create stores the prepared record with its situation
 * flags rewritten, builds the cover record and the theme lists, and empties every memo; it must
 * run before any composition. compose formats a design against one record, parses the printed spec
 * with the shared driver and cleans the RTF. Finished documents are memoized under MemoKey, so a
 * repeated request returns the stored text without running the driver.
 */
#include "compose/composer.h"

#include "career/career_record.h"
#include "career/career_settings.h"
#include "career/g_personal_info.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"

namespace vb::compose {
namespace {

constexpr std::string_view kNotifySetting = "fNotifyRtfError";
constexpr std::string_view kEmphasizeSetting = "fEmphasizeCoverLetter";

// Drops the text from the last dot on, so "Cross basic_normal_cv.pft" gives "Cross
// basic_normal_cv"; a name without a dot comes back whole.
std::string withoutExtension(std::string_view file) {
    const std::size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

}  // namespace

std::string CleanComposedRtf(std::string_view rtf) {
    // The innermost call runs first, so the escapes are undone design first, then stored-text: the
    // reverse of the order storedFact applies them.
    return isis::GIsis::UnescapeIsisChars(isis::GIsis::UnescapeDesignChars(career::GPersonalInfo::TidyPunctuation(rtf)));
}

std::size_t RecordBytes(const isis::Record& record) {
    std::size_t bytes = 0;
    // Each field counts its value plus 12 bytes for its directory entry, so a 20-byte value counts
    // 32.
    for (const isis::Field& field : record.fields()) bytes += field.value.size() + 12;  // value and directory entry
    return bytes;
}

void WriteSituationFlags(isis::Record& record, int situation) {
    namespace tags = career::tags;
    // Codes not listed, the ordinary situation 3 among them, select tag 0.
    const isis::Tag chosen = situation == 0   ? tags::kFirstJob
                             : situation == 1 ? tags::kShortExperience
                             : situation == 2 ? tags::kNearFifty
                             : situation == 4 ? tags::kMismatch
                             : situation == 5 ? tags::kErratic
                             : situation == 6 ? tags::kTimeGaps
                                              : 0;
    // Removing before adding leaves one occurrence per flag, with "t" only on the chosen tag.
    for (isis::Tag tag = tags::kFirstJob; tag <= tags::kMismatch; ++tag) {
        record.remove(tag);
        record.add(tag, tag == chosen ? "t" : "nil");
    }
}

ThemeComposer::ThemeComposer(ComposerServices services) : m_services(services) {
    m_driver.SetErroneousInput(true);
    m_driver.SetErrorReport(m_services.errorReport);
}

Status ThemeComposer::Create(isis::Record prepared, PackageFacts facts, PackageKind kind, int situation,
                             std::string_view catalogue) {
    // The size is checked before anything is moved, so a refused record leaves the earlier state
    // untouched.
    if (const std::size_t bytes = RecordBytes(prepared); bytes > kLargestRecord)
        return Status::failure("The career information is too large to compose a résumé (" + std::to_string(bytes) +
                               " bytes; at most " + std::to_string(kLargestRecord) + ").");
    m_prepared = std::move(prepared);
    m_situation = situation;
    WriteSituationFlags(m_prepared, situation);
    m_facts = std::move(facts);
    m_kind = kind;
    // Runs only after m_prepared, m_facts and m_kind are set, since the cover record is built from
    // all three.
    rebuildCoverSpace();
    m_themes = BuildThemeLists(ParseCatalogue(catalogue), m_services.styleSheets, situation, m_services.texts);
    m_driver.SetNotifyError(career::ConfFlag(m_services.settings, kNotifySetting, true));
    // Last, so no document or piece composed from the previous records survives.
    zapMemo();
    return {};
}

const CTheme* ThemeComposer::FindTheme(std::string_view design, Orientation orientation,
                                       std::string_view styleSheet) const {
    // Scans every design entry with the given name; the first theme that matches both orientation
    // and style sheet wins.
    for (const auto& [name, themes] : m_themes) {
        if (name != design) continue;
        for (const CTheme& theme : themes)
            if (theme.getOrientation() == orientation && theme.StyleSheet() == styleSheet) return &theme;
    }
    return nullptr;
}

std::string ThemeComposer::MemoKey(const CTheme& theme, std::string_view designFile) {
    // For orientation name "Achievements", style sheet "Blue & Gray" and design "Cross
    // basic_normal_cv.pft" the key is "AchievementsBlue and GrayCross basic_normal_cv.rtf"; the
    // résumé and cover keys differ through their design files.
    return theme.OrientationName() + foundation::ReplaceString(theme.StyleSheet(), "&", "and") +
           withoutExtension(designFile) + ".rtf";
}

Result<std::string> ThemeComposer::getResume(const CTheme& theme) {
    return compose(theme, theme.ResumeFilename(), m_prepared, m_resumePieces, false);
}

Result<std::string> ThemeComposer::GetCover(const CTheme& theme) {
    return compose(theme, theme.CoverFilename(), m_cover, m_coverPieces, true);
}

Result<std::string> ThemeComposer::compose(const CTheme& theme, const std::string& designFile,
                                           const isis::Record& record, isis::format::FormatMemo& pieceMemo, bool cover) {
    const std::string key = MemoKey(theme, designFile);
    // A memo hit returns before the driver runs, so LastErrors and LastDesignSpec still describe
    // the last uncached composition.
    if (m_documents.Exists(key)) return m_documents.Item(key);

    const CStyleSheet* sheet = m_services.styleSheets.Item(theme.StyleSheet());
    if (!sheet) return Result<std::string>::failure("The style sheet \"" + theme.StyleSheet() + "\" is not available.");
    // One driver serves every theme, so the theme's style sheet is loaded again before each
    // uncached composition.
    if (auto loaded = m_driver.LoadStyleSheetFromMemmory(sheet->Contents()); !loaded)
        return Result<std::string>::failure("The style sheet \"" + theme.StyleSheet() +
                                            "\" cannot be read: " + loaded.error().message);
    const auto design = m_services.designs.Design(designFile);
    if (!design) return Result<std::string>::failure("The design \"" + designFile + "\" is not available.");

    std::string text(*design);
    // Only cover letters are affected: with the setting on, each "null_style" in the design text
    // becomes "em" before formatting.
    if (cover && career::ConfFlag(m_services.settings, kEmphasizeSetting, false))
        text = foundation::ReplaceString(text, "null_style", "em");
    auto spec = isis::format::formatRecordPieces(text, record, m_evaluator, pieceMemo);
    if (!spec)
        return Result<std::string>::failure("The design \"" + designFile + "\" cannot be formatted: " + spec.message());
    m_lastSpec = std::move(*spec);
    m_driver.ParseFromMemmory(m_lastSpec);
    std::string rtf = CleanComposedRtf(m_driver.Contents());
    // Only successes are stored, so a failed composition is attempted again on the next request.
    m_documents.Add(key, rtf);
    // Writes the driver's notify state back after parsing, so the next Create arms the driver with
    // it.
    career::SetConfFlag(m_services.settings, kNotifySetting, m_driver.NotifyError());
    return rtf;
}

Status ThemeComposer::ComposeTheme(const CTheme& theme, IComposerEvents& events) {
    events.startCreatingDocs(*this);
    Status status;
    // The letter comes first; the résumé is composed only when the letter succeeds.
    if (auto letter = GetCover(theme); !letter) {
        status = letter.error();
    } else {
        events.finishedCover(*this, *letter);
        if (auto resume = getResume(theme); !resume) status = resume.error();
        else events.finishedResume(*this, *resume);
    }
    events.endCreatingDocs(*this);
    return status;
}

std::string ThemeComposer::MessageText(const CTheme& theme) const {
    // The design name on one line, then the orientation name, the "and" text, and the style sheet
    // with each "_" replaced by that text.
    return theme.DesignName() + "\n" + theme.OrientationName() + m_services.texts.Text(kTextAnd) +
           foundation::ReplaceString(theme.StyleSheet(), "_", m_services.texts.Text(kTextAnd));
}

void ThemeComposer::zapMemo() {
    m_resumePieces.RemoveAll();
    m_coverPieces.RemoveAll();
    m_documents.RemoveAll();
}

void ThemeComposer::rebuildCoverSpace() {
    m_coverPieces.RemoveAll();  // the pieces belong to the old record
    m_cover = BuildCoverRecord(m_prepared, m_facts, m_kind, m_services.clock, m_services.dates, m_services.texts);
}

}  // namespace vb::compose
