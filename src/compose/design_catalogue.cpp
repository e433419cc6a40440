/*
 * Turns catalogue text into designs and orientation entries, and those entries into theme lists.
 * ParseCatalogue only splits the text. CTheme::Create reads each entry's letter and quoted file
 * names. BuildThemeLists pairs every entry with every style sheet and filters the entries by
 * situation.
 */
#include "compose/design_catalogue.h"

#include "compose/style_sheets.h"
#include "foundation/resources.h"
#include "foundation/text_util.h"

namespace vb::compose {
namespace {

constexpr std::string_view kCatalogueResource = "compose/themes.txt";

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The parts of text between any of the separator characters, blank parts dropped.
std::vector<std::string_view> splitAtAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= lets an empty tail after a final separator be examined; it is dropped as blank, as
    // are the gaps between adjacent separators.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (!isBlank(part)) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The quoted texts of an entry, in order.
std::vector<std::string> quoted(std::string_view entry) {
    std::vector<std::string> texts;
    std::size_t open = entry.find('"');
    while (open != std::string_view::npos) {
        const std::size_t close = entry.find('"', open + 1);
        // An unmatched last quote is ignored, so `a "x.pft" "y.pft"` gives x.pft and y.pft.
        if (close == std::string_view::npos) break;
        texts.emplace_back(entry.substr(open + 1, close - open - 1));
        open = entry.find('"', close + 1);
    }
    return texts;
}

}  // namespace

std::vector<CatalogueDesign> ParseCatalogue(std::string_view text) {
    std::vector<CatalogueDesign> designs;
    // Splitting at any brace also treats non-blank text between lists as a list. In "Cross ( a ...
    // ) ( s ... )" the first part is the name and each parenthesized part is an entry.
    for (std::string_view list : splitAtAny(text, "{}")) {
        for (std::string_view design : splitAtAny(list, "[]")) {
            const auto parts = splitAtAny(design, "()");
            if (parts.empty()) continue;
            CatalogueDesign entry;
            entry.name = foundation::TrimEx(parts.front());
            for (std::size_t i = 1; i < parts.size(); ++i) entry.entries.emplace_back(parts[i]);
            designs.push_back(std::move(entry));
        }
    }
    return designs;
}

std::string_view BuiltinCatalogue() { return resources::find(kCatalogueResource).value_or(""); }

void CTheme::Create(std::string_view entry, std::string styleSheet, const foundation::TextTable& texts) {
    const std::size_t quote = entry.find('"');
    // Without a quote, the whole trimmed entry is taken as the letter.
    m_letter = foundation::TrimEx(entry.substr(0, quote));
    int nameText = kTextChronological;
    if (m_letter == "a") {
        m_orientation = Orientation::Achievements;
        nameText = kTextAchievements;
    } else if (m_letter == "s") {
        m_orientation = Orientation::SkillHeadings;
        nameText = kTextSkillHeadings;
    } else {
        // Any letter other than "a" or "s", "n" included, gives chronological; the letter itself
        // is stored unchanged.
        m_orientation = Orientation::Chronological;
    }
    m_orientationName = texts.Text(nameText);
    const auto files = quoted(entry);
    m_resumeFilename = files.size() > 0 ? files[0] : std::string();
    m_coverFilename = files.size() > 1 ? files[1] : std::string();
    m_styleSheet = std::move(styleSheet);
}

// "Cross basic_normal_cv.pft" gives "Cross basic"; a name without "_" is returned whole.
std::string CTheme::DesignName() const { return m_coverFilename.substr(0, m_coverFilename.find('_')); }

ThemeLists BuildThemeLists(const std::vector<CatalogueDesign>& catalogue, const CStyleSheets& styleSheets,
                           int situation, const foundation::TextTable& texts) {
    ThemeLists lists;
    lists.reserve(catalogue.size());
    // Every design gets a slot before the range check, so an out-of-range situation still lists
    // each design, only with no themes.
    for (const CatalogueDesign& design : catalogue) lists.emplace_back(design.name, std::vector<CTheme>{});
    if (situation < 0 || situation > 6) return lists;
    // Style sheets form the outer loop, so each design's themes are grouped by sheet in the
    // collection's name order.
    for (const CStyleSheet& sheet : styleSheets) {
        for (std::size_t d = 0; d < catalogue.size(); ++d) {
            for (const std::string& entry : catalogue[d].entries) {
                const std::string letter = foundation::TrimEx(entry.substr(0, entry.find('"')));
                // The letter is derived as in CTheme::Create; "n" entries are kept only for the
                // ordinary situation.
                if (letter == "n" && situation != kOrdinarySituation) continue;
                CTheme theme;
                theme.Create(entry, sheet.Name(), texts);
                lists[d].second.push_back(std::move(theme));
            }
        }
    }
    return lists;
}

// On an unknown word the orientation is left unchanged.
bool ParseOrientation(std::string_view word, Orientation& orientation) {
    if (word == "chronological") orientation = Orientation::Chronological;
    else if (word == "achievements") orientation = Orientation::Achievements;
    else if (word == "skills" || word == "skill-headings") orientation = Orientation::SkillHeadings;
    else return false;
    return true;
}

}  // namespace vb::compose
