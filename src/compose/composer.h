// ThemeComposer: composes the résumé and the cover letter of a theme (a
// design, an orientation and a style sheet) from the prepared career copy
// and the facts of a package.
//
// A composition formats the design file piece by piece against its record
// (the prepared copy for a résumé, the cover record for a letter; each record
// has its own piece memo, since the two records print different results for
// the same piece), parses the printed design spec with one CRtfDriver
// (ErroneousInput on, errors to the caller's error report while the setting
// fNotifyRtfError is on) under the theme's style sheet, and cleans the RTF:
// punctuation first, then the two stored-text escapes are undone. Composed
// documents are kept in a memo of ten under
//   orientation name & style sheet ("&" -> "and") & design file name
//   without extension & ".rtf"
// until zapMemo.
//
// The job-search situation decides which chain of a design's sections
// prints: the composer writes the situation flags 102-107 of its own copy of
// the record from the situation code ("t" for the code's flag, "nil" for the
// others), so a record without flags composes as the ordinary situation and
// a record with several flags set composes one chain only.
//
// Records are held in memory; nothing limits them but kLargestRecord.
#pragma once

#include "compose/cover_record.h"
#include "compose/design_catalogue.h"
#include "compose/design_source.h"
#include "compose/style_sheets.h"
#include "document/rtf_driver.h"
#include "foundation/collections.h"
#include "foundation/result.h"
#include "foundation/settings.h"
#include "isis/format_evaluator.h"
#include "isis/format_pieces.h"
#include "isis/record.h"

#include <string>
#include <string_view>
#include <vector>

namespace vb::compose {

class ThemeComposer;

// What a click on a theme reports, in this order.
class IComposerEvents {
public:
    virtual ~IComposerEvents() = default;
    virtual void startCreatingDocs(ThemeComposer& sender) = 0;
    virtual void finishedCover(ThemeComposer& sender, const std::string& rtf) = 0;
    virtual void finishedResume(ThemeComposer& sender, const std::string& rtf) = 0;
    virtual void endCreatingDocs(ThemeComposer& sender) = 0;
};

struct ComposerServices {
    foundation::Settings& settings;
    const foundation::Clock& clock;
    const foundation::DateFormatter& dates;
    const foundation::TextTable& texts;
    const IDesignSource& designs;
    const CStyleSheets& styleSheets;
    document::IRtfErrorReport* errorReport = nullptr;
};

inline constexpr std::size_t kPieceMemoEntries = 40;
inline constexpr std::size_t kDocumentMemoEntries = 10;
// A prepared record beyond this size is refused (a career holds a few tens
// of kilobytes; this guards against runaway data, not against real careers).
inline constexpr std::size_t kLargestRecord = 4 * 1024 * 1024;
inline constexpr int kTextAnd = 5016;

// Composed RTF cleaned: TidyPunctuation, then UnescapeDesignChars and
// UnescapeIsisChars.
std::string CleanComposedRtf(std::string_view rtf);

// The size of a record as stored (its values and directory).
std::size_t RecordBytes(const isis::Record& record);

class ThemeComposer {
public:
    explicit ThemeComposer(ComposerServices services);

    // Takes the prepared copy and the package facts, builds the cover record
    // and the theme lists for the situation code. Fails for a record larger
    // than kLargestRecord.
    Status Create(isis::Record prepared, PackageFacts facts, PackageKind kind, int situation,
                  std::string_view catalogue = BuiltinCatalogue());

    const ThemeLists& Themes() const { return m_themes; }
    // The theme of a design, orientation and style sheet; nullptr when the
    // theme lists do not offer it.
    const CTheme* FindTheme(std::string_view design, Orientation orientation, std::string_view styleSheet) const;

    Result<std::string> getResume(const CTheme& theme);
    Result<std::string> GetCover(const CTheme& theme);

    // A click on a theme: both documents with the four events around them.
    // The first failure ends the composition (endCreatingDocs still comes).
    Status ComposeTheme(const CTheme& theme, IComposerEvents& events);
    // What the picker's message label shows while a theme is composed.
    std::string MessageText(const CTheme& theme) const;

    // Forgets every composed piece and document.
    void zapMemo();
    // A new cover record from the current facts.
    void rebuildCoverSpace();

    PackageFacts& Facts() { return m_facts; }
    const isis::Record& CoverRecord() const { return m_cover; }
    const isis::Record& PreparedRecord() const { return m_prepared; }
    // The design errors of the last composition that was not taken from the memo.
    const std::vector<Error>& LastErrors() const { return m_driver.Errors(); }
    // The design spec the last composition printed.
    const std::string& LastDesignSpec() const { return m_lastSpec; }

    static std::string MemoKey(const CTheme& theme, std::string_view designFile);

private:
    Result<std::string> compose(const CTheme& theme, const std::string& designFile, const isis::Record& record,
                                isis::format::FormatMemo& pieceMemo, bool cover);

    ComposerServices m_services;
    isis::Record m_prepared;
    isis::Record m_cover;
    PackageFacts m_facts;
    PackageKind m_kind = PackageKind::WantAd;
    int m_situation = kOrdinarySituation;
    ThemeLists m_themes;
    document::CRtfDriver m_driver;
    isis::format::FormatEvaluator m_evaluator;
    isis::format::FormatMemo m_resumePieces{kPieceMemoEntries};
    isis::format::FormatMemo m_coverPieces{kPieceMemoEntries};
    foundation::CMemoMap<std::string, std::string> m_documents{kDocumentMemoEntries};
    std::string m_lastSpec;
};

// Writes flags 102-107 of a career record for a situation code.
void WriteSituationFlags(isis::Record& record, int situation);

}  // namespace vb::compose
