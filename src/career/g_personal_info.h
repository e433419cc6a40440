// The prepared copy of the career record that résumé composition and the
// career report format: label fields, sorted and grouped experience lists,
// combined skills and achievements, empty occurrences removed, old dates
// marked for concealment, RTF's "\", "{" and "}" escaped in user text and
// line breaks turned into "\par " (the copy is RTF-ready text). Also the
// punctuation clean-up applied to composed text. Stateless functions; the
// caller owns the record.
#pragma once

#include "career/career_record.h"
#include "foundation/clock.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "isis/record.h"

#include <string>
#include <string_view>
#include <vector>

namespace vb::career {

namespace tags {
inline constexpr Tag kGroupedRelated = 2000;
inline constexpr Tag kGroupedJobs = 2001;
inline constexpr Tag kSortedRelated = 2002;
inline constexpr Tag kSortedJobs = 2003;
inline constexpr Tag kAllAchievements = 2004;
inline constexpr Tag kGroupedExperience = 2005;
inline constexpr Tag kGroupedRelatedBare = 2006;
inline constexpr Tag kGroupedJobsBare = 2007;
inline constexpr Tag kLanguagesAndComputerSkills = 2008;
inline constexpr Tag kGroupedExperienceBare = 2010;
inline constexpr Tag kHonorsAndActivities = 2011;
}  // namespace tags

inline constexpr std::string_view kConcealDatesMark = "^kCONCEAL_DATES";

// Orders groups of occurrences by their greatest value of one sub-field.
class CJobDateComparer {
public:
    explicit CJobDateComparer(std::string subFieldName);
    // Negative, zero or positive as the key of first is below, equal to or
    // above the key of second (keys compared without regard to case).
    int comp(const std::vector<std::string>& first, const std::vector<std::string>& second) const;

private:
    std::string key(const std::vector<std::string>& group) const;
    char m_code;
};

struct GroupingOptions {
    char headingCode = 'a';
    char dateCode = 'f';
    bool sortGroups = true;
    bool reverseGroups = false;
    std::string groupDateSubField = "f";
};

namespace GPersonalInfo {

// Builds the prepared copy in place.
// Sort settings come from section "Conf"; the label texts from the table.
void PrepareForComposition(isis::Record& record, const foundation::Settings& settings, const foundation::Clock& clock,
                           const foundation::TextTable& texts);

// The skill-heading grouping of a list of occurrences.
std::vector<std::string> GroupBySkillHeading(std::vector<std::string> occurrences, const GroupingOptions& options);

// Collapses doubled punctuation left by composition ("..", ",,", ";;", ". .").
std::string TidyPunctuation(std::string_view text);

}  // namespace GPersonalInfo

}  // namespace vb::career
