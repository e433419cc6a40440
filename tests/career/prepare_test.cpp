#include "career/career_record.h"
#include "career/career_settings.h"
#include "career/g_personal_info.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vb::career {
namespace {

using namespace std::chrono;

std::vector<std::string> values(const isis::Record& record, isis::Tag tag) {
    const auto views = record.occurrences(tag);
    return {views.begin(), views.end()};
}

class PrepareForComposition : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_settings.CreateSection("Conf")); }

    isis::Record prepared() {
        isis::Record copy = m_record;
        GPersonalInfo::PrepareForComposition(copy, m_settings, m_clock, m_texts);
        return copy;
    }
    void setFlag(std::string_view name, bool on) { ASSERT_TRUE(SetConfFlag(m_settings, name, on)); }
    // Sort codes are stored with a NUL terminator.
    void setText(std::string_view name, const std::string& text) {
        ASSERT_EQ(m_settings.Write("Conf", name, text + '\0'), foundation::kSettingsOk);
    }

    isis::Record m_record{1};
    foundation::MemorySettings m_settings;
    foundation::FixedClock m_clock{year{2026} / December / 12};
    foundation::StringTable m_texts = *foundation::StringTable::FromResource();
};

TEST_F(PrepareForComposition, AddsLabelFieldsFromTheStringTable) {
    const auto copy = prepared();
    EXPECT_EQ(FirstOccurrence(copy, 1000), "Contact Information");
    EXPECT_EQ(FirstOccurrence(copy, 1015), "Out of");
    EXPECT_EQ(FirstOccurrence(copy, 1027), "Honors & Activities");
    EXPECT_EQ(FirstOccurrence(copy, 1031), "Computer Skills");
    EXPECT_EQ(FirstOccurrence(copy, 851), "US");
    EXPECT_EQ(copy.occurrenceCount(1018), 0);
}

TEST_F(PrepareForComposition, GroupsJobsBySkillHeading) {
    m_record.add(52, "^aSales^jClerk^f1999^qSold");
    m_record.add(52, "^aAccounting^jBookkeeper^f2002");
    m_record.add(52, "^aSales^jManager^fPresent");

    setFlag("fSortWorkExperience", false);
    EXPECT_EQ(values(prepared(), 2001), (std::vector<std::string>{"^aAccounting^jBookkeeper^f2002",
                                                                  "^aSales^jManager^fPresent", "^jClerk^f1999^qSold"}));

    setFlag("fSortWorkExperience", true);
    const auto copy = prepared();
    EXPECT_EQ(values(copy, 2001), (std::vector<std::string>{"^aSales^jManager^fPresent", "^jClerk^f1999^qSold",
                                                            "^aAccounting^jBookkeeper^f2002"}));
    EXPECT_EQ(values(copy, 2007), (std::vector<std::string>{"^aSales^jManager^fPresent", "^jClerk^f1999",
                                                            "^aAccounting^jBookkeeper^f2002"}));

    setFlag("fSortWorkExperienceReversed", true);
    EXPECT_EQ(FirstOccurrence(prepared(), 2001), "^aAccounting^jBookkeeper^f2002");
}

TEST_F(PrepareForComposition, GroupsByTheConfiguredSubField) {
    m_record.add(52, "^aSales^b1990^f2000");
    m_record.add(52, "^aAccounting^b1995^f1996");
    setText("sSortWorkExperienceBy", "b");
    EXPECT_EQ(FirstOccurrence(prepared(), 2001), "^aAccounting^b1995^f1996");
    setText("sSortWorkExperienceBy", "f");
    EXPECT_EQ(FirstOccurrence(prepared(), 2001), "^aSales^b1990^f2000");
}

TEST_F(PrepareForComposition, SortsChronologicallyAsConfigured) {
    m_record.add(43, "^aTutor^e2001");
    m_record.add(43, "^aCamp^e2003");
    m_record.add(52, "^jA^f1999");
    m_record.add(52, "^jB^fPresent");
    auto copy = prepared();
    EXPECT_EQ(values(copy, 2002), (std::vector<std::string>{"^aCamp^e2003", "^aTutor^e2001"}));
    EXPECT_EQ(values(copy, 2003), (std::vector<std::string>{"^jB^fPresent", "^jA^f1999"}));
    setFlag("fChronoReversed", false);
    copy = prepared();
    EXPECT_EQ(values(copy, 2002), (std::vector<std::string>{"^aTutor^e2001", "^aCamp^e2003"}));
    EXPECT_EQ(values(copy, 2003), (std::vector<std::string>{"^jA^f1999", "^jB^fPresent"}));
}

TEST_F(PrepareForComposition, CombinesRelatedExperienceWithJobs) {
    m_record.add(43, "^aTeaching^cSchool^nTaught\r\nGraded^b1995^e1997^qPrize");
    m_record.add(52, "^aTeaching^jTeacher^cCollege^eLectured^b1998^f2004");
    const auto copy = prepared();
    EXPECT_EQ(values(copy, 2005), (std::vector<std::string>{"^aTeaching^jTeacher^cCollege^eLectured^b1998^f2004",
                                                            "^cSchool^b1995^eTaught\\par Graded^qPrize^f1997"}));
    EXPECT_EQ(values(copy, 2010), (std::vector<std::string>{"^aTeaching^jTeacher^cCollege^eLectured^b1998^f2004",
                                                            "^cSchool^b1995^eTaught\\par Graded^f1997"}));
    EXPECT_EQ(values(copy, 2006), (std::vector<std::string>{"^aTeaching^cSchool^nTaught\\par Graded^b1995^e1997"}));
    // Stored fields keep their own layout.
    EXPECT_EQ(FirstOccurrence(copy, 43), "^aTeaching^cSchool^nTaught\\par Graded^b1995^e1997^qPrize");
}

TEST_F(PrepareForComposition, CombinesShortSkillListsOnly) {
    m_record.add(60, "^tSpanish^zFluent");
    m_record.add(60, "^tFrench^zProficient");
    m_record.add(61, "^tWord^zProficient");
    m_record.add(61, "^tExcel^zProficient");
    EXPECT_EQ(prepared().occurrenceCount(2008), 4);
    EXPECT_EQ(values(prepared(), 2008).front(), "^tSpanish^zFluent");
    m_record.add(60, "^tGerman^zWorking knowledge");
    EXPECT_EQ(prepared().occurrenceCount(2008), 0);
}

TEST_F(PrepareForComposition, CollectsAchievementsJobsFirst) {
    m_record.add(43, "^aTutor^qR1^r^sR3");
    m_record.add(52, "^jClerk^qJ1^zJ10");
    EXPECT_EQ(values(prepared(), 2004), (std::vector<std::string>{"J1", "J10", "R1", "R3"}));
}

TEST_F(PrepareForComposition, SortsHonorsAndActivitiesDescending) {
    m_record.add(66, "chess club");
    m_record.add(67, "Best Paper");
    m_record.add(68, "Lived in Japan");
    m_record.add(67, "");
    EXPECT_EQ(values(prepared(), 2011), (std::vector<std::string>{"Lived in Japan", "chess club", "Best Paper"}));
}

TEST_F(PrepareForComposition, RemovesEmptyOccurrences) {
    m_record.add(20, "^t^z");
    m_record.add(20, "^tMobile^z555");
    m_record.add(24, "");
    m_record.add(40, "^a^b^c^g^o");
    const auto copy = prepared();
    EXPECT_EQ(values(copy, 20), (std::vector<std::string>{"^tMobile^z555"}));
    EXPECT_EQ(copy.occurrenceCount(24), 0);
    EXPECT_EQ(copy.occurrenceCount(40), 0);
}

TEST_F(PrepareForComposition, ConcealsOldDatesNearFifty) {
    m_record.add(104, "t");
    m_record.add(63, "^aSummit^d2023");  // current year - 3
    m_record.add(63, "^aForum^d2020");   // current year - 6
    m_record.add(63, "^aExpo^dPresent");
    m_record.add(52, "^jClerk^b2022^fPresent");
    m_record.add(41, "^bBA^a1980");
    auto copy = prepared();
    EXPECT_EQ(values(copy, 63), (std::vector<std::string>{"^aSummit^d2023", "^aForum^d2020^kCONCEAL_DATES",
                                                          "^aExpo^dPresent^kCONCEAL_DATES"}));
    EXPECT_EQ(FirstOccurrence(copy, 52), "^jClerk^b2022^fPresent");
    EXPECT_EQ(FirstOccurrence(copy, 2001), "^jClerk^b2022^fPresent");
    EXPECT_EQ(FirstOccurrence(copy, 41), "^bBA^a1980^kCONCEAL_DATES");

    m_record.remove(104);
    m_record.add(104, "nil");
    copy = prepared();
    EXPECT_EQ(FirstOccurrence(copy, 41), "^bBA^a1980");
}

TEST_F(PrepareForComposition, MakesTextRtfReady) {
    m_record.add(50, "Line one\r\nLine two\r\n");
    m_record.add(66, "C:\\temp {braces}");
    const auto copy = prepared();
    EXPECT_EQ(FirstOccurrence(copy, 50), "Line one\\par Line two\\par ");
    EXPECT_EQ(FirstOccurrence(copy, 66), "C:\\\\temp \\{braces\\}");
}

TEST(SkillHeadingGrouping, EmptyListStaysEmpty) {
    EXPECT_TRUE(GPersonalInfo::GroupBySkillHeading({}, GroupingOptions()).empty());
}

TEST(JobDateComparer, ComparesGreatestValueIgnoringCase) {
    const CJobDateComparer comparer("f");
    const std::vector<std::string> present = {"^f1999", "^fpresent"};
    const std::vector<std::string> recent = {"^f2002"};
    EXPECT_GT(comparer.comp(present, recent), 0);
    EXPECT_LT(comparer.comp(recent, present), 0);
    EXPECT_EQ(comparer.comp({"^fPresent"}, present), 0);
    EXPECT_LT(comparer.comp({"^a"}, recent), 0);
}

TEST(TidyPunctuation, CollapsesDoubledMarks) {
    EXPECT_EQ(GPersonalInfo::TidyPunctuation("Sales.. Tempe,, AZ;; 2001. . Done"), "Sales. Tempe, AZ; 2001. Done");
    EXPECT_EQ(GPersonalInfo::TidyPunctuation("a... b"), "a.. b");  // one pass per mark
    EXPECT_EQ(GPersonalInfo::TidyPunctuation("plain"), "plain");
}

}  // namespace
}  // namespace vb::career
