// The design catalogue and the themes offered to the user.
//
// The catalogue is a text of this shape (line breaks and blanks between the
// elements do not matter):
//   { [ design name ( a "résumé file" "cover file" ) ( n ... ) ( s ... ) ] ... }
// Each design holds three orientation entries; the letter is "a"
// (achievements), "n" (chronological) or "s" (skill headings).
//
// A theme (CTheme) is one orientation entry of one design combined with one
// style sheet. Theme lists are built per job-search situation: only the
// ordinary situation (code 3) is offered chronological résumés.
#pragma once

#include "foundation/text_table.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb::compose {

class CStyleSheets;

enum class Orientation { Chronological = 0, Achievements = 1, SkillHeadings = 2 };

inline constexpr int kTextChronological = 2318;
inline constexpr int kTextAchievements = 2319;
inline constexpr int kTextSkillHeadings = 2320;
inline constexpr int kOrdinarySituation = 3;

// One design of the catalogue: its name (exactly as written, inner blanks
// kept) and its orientation entries as raw text.
struct CatalogueDesign {
    std::string name;
    std::vector<std::string> entries;
};

// The designs of a catalogue text, in catalogue order.
std::vector<CatalogueDesign> ParseCatalogue(std::string_view text);

// The catalogue compiled into the program.
std::string_view BuiltinCatalogue();

class CTheme {
public:
    // entry: the text of one orientation entry (letter and two quoted file
    // names); the orientation name comes from the text table.
    void Create(std::string_view entry, std::string styleSheet, const foundation::TextTable& texts);

    Orientation getOrientation() const { return m_orientation; }
    const std::string& OrientationName() const { return m_orientationName; }
    const std::string& ResumeFilename() const { return m_resumeFilename; }
    const std::string& CoverFilename() const { return m_coverFilename; }
    const std::string& StyleSheet() const { return m_styleSheet; }
    // The design's name: the cover file name up to its first "_".
    std::string DesignName() const;
    // Letter of the entry ("a", "n" or "s"); empty for an unknown letter.
    const std::string& Letter() const { return m_letter; }

    bool operator==(const CTheme&) const = default;

private:
    Orientation m_orientation = Orientation::Chronological;
    std::string m_letter;
    std::string m_orientationName;
    std::string m_resumeFilename;
    std::string m_coverFilename;
    std::string m_styleSheet;
};

// Design name -> its themes, designs in catalogue order; the themes grouped by
// style sheet in name order and, within one, in the catalogue's orientation
// order. Situation codes outside 0-6 give designs without themes.
using ThemeLists = std::vector<std::pair<std::string, std::vector<CTheme>>>;

ThemeLists BuildThemeLists(const std::vector<CatalogueDesign>& catalogue, const CStyleSheets& styleSheets,
                           int situation, const foundation::TextTable& texts);

// The orientation named on the command line or in a setting:
// "chronological", "achievements" or "skills" (also "skill-headings").
bool ParseOrientation(std::string_view word, Orientation& orientation);

}  // namespace vb::compose
