#include "career/g_personal_info.h"

#include "career/career_record.h"
#include "career/career_settings.h"
#include "career/text_util.h"
#include "document/rtf_text.h"
#include "foundation/cstring.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace vb::career {
namespace {

using Occurrences = std::vector<std::string>;

struct LabelField {
    Tag tag;
    int text;
};
constexpr std::array<LabelField, 27> kLabelFields = {{
    {1000, 2300}, {1001, 2301}, {1002, 2063}, {1003, 2064}, {1004, 2071}, {1005, 2072}, {1006, 2302},
    {1007, 2080}, {1008, 2087}, {1009, 2079}, {1010, 2088}, {1011, 2089}, {1012, 2090}, {1013, 2060},
    {1014, 2062}, {1015, 2061}, {1016, 2067}, {1017, 2068}, {1023, 9170}, {1024, 9171}, {1025, 9172},
    {1026, 9173}, {1027, 9174}, {1028, 9175}, {1029, 9176}, {1030, 2077}, {1031, 2078},
}};
constexpr Tag kCountryLabelTag = 851;
constexpr std::string_view kCountryLabel = "US";

// Fields whose dates are concealed for users near or over 50.
struct DateField {
    Tag tag;
    char code;
};
constexpr std::array<DateField, 10> kConcealedDates = {{
    {tags::kMeeting, 'd'}, {tags::kHigherEducation, 'a'}, {tags::kSecondaryEducation, 'a'},
    {tags::kContinuingEducation, 'a'}, {tags::kGroupedRelated, 'b'}, {tags::kGroupedJobs, 'b'},
    {tags::kGroupedExperience, 'b'}, {tags::kGroupedRelatedBare, 'b'}, {tags::kGroupedJobsBare, 'b'},
    {tags::kJob, 'b'},
}};
constexpr int kRecentYears = 5;
constexpr std::size_t kMostCombinedSkills = 2;

Occurrences occurrencesOf(const isis::Record& record, Tag tag) {
    const auto views = record.occurrences(tag);
    return Occurrences(views.begin(), views.end());
}

void addAll(isis::Record& record, Tag tag, const Occurrences& occurrences) {
    for (const auto& occurrence : occurrences) record.add(tag, occurrence);
}

// Stable sort of occurrences by one sub-field, compared without regard to case.
void sortBySubField(Occurrences& occurrences, char code, bool descending) {
    std::stable_sort(occurrences.begin(), occurrences.end(), [&](const std::string& a, const std::string& b) {
        const int order = foundation::CompareNoCase(foundation::GetSubField(a, code), foundation::GetSubField(b, code));
        return descending ? order > 0 : order < 0;
    });
}

char firstCode(std::string_view name, char fallback) { return name.empty() ? fallback : name[0]; }

GroupingOptions groupingFrom(const foundation::Settings& settings, char dateCode, std::string_view sortFlag,
                             std::string_view reverseFlag, std::string_view byName, std::string_view byDefault) {
    GroupingOptions options;
    options.dateCode = dateCode;
    options.sortGroups = ConfFlag(settings, sortFlag, true);
    options.reverseGroups = ConfFlag(settings, reverseFlag, false);
    std::string by = ConfText(settings, byName, byDefault);
    options.groupDateSubField = by.empty() ? std::string(byDefault) : std::move(by);
    return options;
}

Occurrences withoutAchievements(Occurrences occurrences) {
    for (auto& occurrence : occurrences) occurrence = WithoutAchievements(std::move(occurrence));
    return occurrences;
}

// A related-experience occurrence in the layout of a job: end year in ^f,
// duties in ^e.
std::string asJob(std::string occurrence) {
    foundation::CString job(std::move(occurrence));
    job.SetSubField('f', job.SubField("e"));
    job.SetSubField('e', job.SubField("n"));
    job.RemoveSubField('n');
    return job.Text();
}

bool isRecentYear(std::string_view value, int currentYear) {
    int year = 0;
    const auto* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, year);
    if (value.empty() || error != std::errc() || stop != end || value[0] == '-' || value[0] == '+') return false;
    return currentYear - year < kRecentYears;
}

void removeEmptyOccurrences(isis::Record& record) {
    std::erase_if(record.fields(), [](const isis::Field& field) { return IsEmptyOccurrence(field.value); });
}

void concealOldDates(isis::Record& record, int currentYear) {
    for (const auto& date : kConcealedDates)
        for (auto& field : record.fields())
            if (field.tag == date.tag && !isRecentYear(foundation::GetSubField(field.value, date.code), currentYear))
                field.value += kConcealDatesMark;
}

}  // namespace

CJobDateComparer::CJobDateComparer(std::string subFieldName) : m_code(firstCode(subFieldName, 'f')) {}

std::string CJobDateComparer::key(const std::vector<std::string>& group) const {
    std::string greatest;
    for (const auto& occurrence : group) greatest = std::max(greatest, foundation::GetSubField(occurrence, m_code));
    return greatest;
}

int CJobDateComparer::comp(const std::vector<std::string>& first, const std::vector<std::string>& second) const {
    return foundation::CompareNoCase(key(first), key(second));
}

namespace GPersonalInfo {

std::vector<std::string> GroupBySkillHeading(std::vector<std::string> occurrences, const GroupingOptions& options) {
    if (occurrences.empty()) return occurrences;
    sortBySubField(occurrences, options.headingCode, false);

    std::vector<Occurrences> groups;
    std::string currentHeading;
    for (auto& occurrence : occurrences) {
        auto heading = foundation::GetSubField(occurrence, options.headingCode);
        if (groups.empty() || heading != currentHeading) {
            groups.emplace_back();
            currentHeading = std::move(heading);
        }
        groups.back().push_back(std::move(occurrence));
    }

    if (options.sortGroups) {
        const CJobDateComparer comparer(options.groupDateSubField);
        std::stable_sort(groups.begin(), groups.end(),
                         [&](const Occurrences& a, const Occurrences& b) { return comparer.comp(a, b) < 0; });
        if (!options.reverseGroups) std::reverse(groups.begin(), groups.end());
    }

    Occurrences result;
    for (auto& group : groups) {
        sortBySubField(group, options.dateCode, true);
        for (std::size_t i = 1; i < group.size(); ++i) {
            foundation::CString later(std::move(group[i]));
            later.RemoveSubField(options.headingCode);
            group[i] = later.Text();
        }
        std::move(group.begin(), group.end(), std::back_inserter(result));
    }
    return result;
}

void PrepareForComposition(isis::Record& record, const foundation::Settings& settings, const foundation::Clock& clock,
                           const foundation::TextTable& texts) {
    // 1. Label fields.
    for (const auto& label : kLabelFields) record.add(label.tag, texts.Text(label.text));
    record.add(kCountryLabelTag, std::string(kCountryLabel));

    const Occurrences related = occurrencesOf(record, tags::kRelatedExperience);
    const Occurrences jobs = occurrencesOf(record, tags::kJob);

    // 2. Chronological lists.
    const bool latestFirst = ConfFlag(settings, "fChronoReversed", true);
    Occurrences sortedRelated = related;
    sortBySubField(sortedRelated, 'e', latestFirst);
    addAll(record, tags::kSortedRelated, sortedRelated);
    Occurrences sortedJobs = jobs;
    sortBySubField(sortedJobs, 'f', latestFirst);
    addAll(record, tags::kSortedJobs, sortedJobs);

    // 3. Related experience grouped by skill heading.
    const auto relatedOptions = groupingFrom(settings, 'e', "fSortRelatedExperience", "fSortRelatedExperienceReversed",
                                             "sSortRelatedExperienceBy", "e");
    const auto groupedRelated = GroupBySkillHeading(related, relatedOptions);
    addAll(record, tags::kGroupedRelated, groupedRelated);
    addAll(record, tags::kGroupedRelatedBare, withoutAchievements(groupedRelated));

    // 4. Jobs grouped by skill heading.
    const auto jobOptions =
        groupingFrom(settings, 'f', "fSortWorkExperience", "fSortWorkExperienceReversed", "sSortWorkExperienceBy", "f");
    const auto groupedJobs = GroupBySkillHeading(jobs, jobOptions);
    addAll(record, tags::kGroupedJobs, groupedJobs);
    addAll(record, tags::kGroupedJobsBare, withoutAchievements(groupedJobs));

    // 5. Related experience and jobs together, in the layout of jobs.
    Occurrences combined;
    for (const auto& occurrence : related) combined.push_back(asJob(occurrence));
    combined.insert(combined.end(), jobs.begin(), jobs.end());
    addAll(record, tags::kGroupedExperience, GroupBySkillHeading(combined, jobOptions));
    addAll(record, tags::kGroupedExperienceBare, GroupBySkillHeading(withoutAchievements(combined), jobOptions));

    // 6. Languages and computer skills as one list, when both are short.
    const Occurrences languages = occurrencesOf(record, tags::kLanguage);
    const Occurrences computerSkills = occurrencesOf(record, tags::kComputerSkill);
    if (languages.size() <= kMostCombinedSkills && computerSkills.size() <= kMostCombinedSkills) {
        addAll(record, tags::kLanguagesAndComputerSkills, languages);
        addAll(record, tags::kLanguagesAndComputerSkills, computerSkills);
    }

    // 7. Every achievement, jobs first.
    for (const auto* list : {&jobs, &related})
        for (const auto& occurrence : *list)
            for (int k = 0; k < kAchievementCount; ++k) {
                auto achievement = foundation::GetSubField(occurrence, static_cast<char>(kFirstAchievement + k));
                if (!achievement.empty()) record.add(tags::kAllAchievements, std::move(achievement));
            }

    // 8. Activities, honours and international exposure, descending.
    Occurrences honors = occurrencesOf(record, tags::kActivity);
    for (Tag tag : {tags::kHonor, tags::kInternationalExposure}) {
        const auto more = occurrencesOf(record, tag);
        honors.insert(honors.end(), more.begin(), more.end());
    }
    std::stable_sort(honors.begin(), honors.end(),
                     [](const std::string& a, const std::string& b) { return foundation::CompareNoCase(a, b) > 0; });
    addAll(record, tags::kHonorsAndActivities, honors);

    // 9. Empty occurrences.
    removeEmptyOccurrences(record);

    // 10. Old dates of users near or over 50.
    const auto nearFifty = FirstOccurrence(record, tags::kNearFifty);
    if (!nearFifty.empty() && nearFifty[0] == 't') concealOldDates(record, static_cast<int>(clock.Today().year()));

    // 11. Line breaks in RTF notation, whichever form was stored (CR LF, LF
    // or CR): a bare one would end the design-spec line it stands in. The
    // record's text goes into RTF as it is, so backslashes and braces the
    // user typed are escaped first.
    for (auto& field : record.fields()) {
        if (field.value.find_first_of("\r\n") == std::string::npos) {
            field.value = document::escapeRtfText(field.value);
        } else {
            field.value = join(splitLines(document::escapeRtfText(field.value)), "\\par ");
        }
    }
}

std::string TidyPunctuation(std::string_view text) {
    std::string result(text);
    for (auto [from, to] : {std::pair{"..", "."}, {",,", ","}, {";;", ";"}, {". .", "."}})
        result = foundation::ReplaceString(result, from, to);
    return result;
}

}  // namespace GPersonalInfo

}  // namespace vb::career
