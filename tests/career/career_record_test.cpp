#include "career/career_record.h"
#include "foundation/text_util.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

isis::Record recordWith(std::initializer_list<std::pair<isis::Tag, std::string>> fields) {
    isis::Record record(1);
    for (const auto& [tag, value] : fields) record.add(tag, value);
    return record;
}

TEST(JobSearchSituation, FirstTrueFlagInTagOrderWins) {
    EXPECT_EQ(JobSearchSituation(recordWith({})), 3);
    EXPECT_EQ(JobSearchSituation(recordWith({{102, "nil"}, {103, "t"}, {104, "t"}})), 1);
    EXPECT_EQ(JobSearchSituation(recordWith({{104, "true"}, {102, "nil"}})), 2);
    EXPECT_EQ(JobSearchSituation(recordWith({{107, "t"}, {106, "t"}})), 6);
    EXPECT_EQ(JobSearchSituation(recordWith({{107, "t"}})), 4);
    EXPECT_EQ(JobSearchSituation(recordWith({{105, "t"}, {107, "t"}})), 5);
    EXPECT_EQ(JobSearchSituation(recordWith({{102, "T"}, {103, ""}})), 3);  // only a lower-case "t" counts
}

TEST(EmptinessTest, OnlyContentOutsideTheIdentifiersCounts) {
    EXPECT_TRUE(IsEmptyRecord(recordWith({})));
    EXPECT_TRUE(IsEmptyRecord(recordWith({{9000, "0123456789ABCDEF0123456789ABCDEF"}, {9001, "app"}})));
    EXPECT_TRUE(IsEmptyRecord(recordWith({{14, "^s^z^v^p^c"}, {20, ""}, {9000, "X"}})));
    EXPECT_FALSE(IsEmptyRecord(recordWith({{14, "^s^z^vTempe^p^c"}})));
    EXPECT_FALSE(IsEmptyRecord(recordWith({{101, "t"}})));
    EXPECT_FALSE(IsEmptyRecord(recordWith({{50, " "}})));
}

TEST(Initials, FirstCharacterOfEveryWord) {
    EXPECT_EQ(Initials("Ann Marie", "de la Bell"), "AMdlB");
    EXPECT_EQ(Initials("J.R.R.", "Tolkien"), "JRRT");
    EXPECT_EQ(Initials("Jean-Luc", "O'Brien"), "JOB");
    EXPECT_EQ(Initials("Łukasz", "¿Żak·Ós"), "ŁŻÓ");
    EXPECT_EQ(Initials("", ""), "");
}

TEST(Achievements, TwelveLinesFillTenSubFields) {
    std::string occurrence = "^aSales^b1999^c^e^f^jClerk^x";
    StoreAchievements(occurrence, "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ\r\nK\r\nL\r\n");
    const std::string expected[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J K L"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(foundation::GetSubField(occurrence, static_cast<char>('q' + k)), expected[k]) << k;
    EXPECT_EQ(foundation::GetSubField(occurrence, 'j'), "Clerk");
    EXPECT_EQ(AchievementsText(occurrence), "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ K L");

    StoreAchievements(occurrence, "  \r\n ");
    EXPECT_EQ(AchievementsText(occurrence), "");
    EXPECT_EQ(WithoutAchievements(occurrence), "^aSales^b1999^c^e^f^jClerk");
}

TEST(Achievements, ShortTextLeavesLaterSubFieldsEmpty) {
    std::string occurrence = "^aSales^zold";
    StoreAchievements(occurrence, "Won\nLed team");
    EXPECT_EQ(foundation::GetSubField(occurrence, 'q'), "Won");
    EXPECT_EQ(foundation::GetSubField(occurrence, 'r'), "Led team");
    EXPECT_EQ(foundation::GetSubField(occurrence, 'z'), "");
    EXPECT_EQ(AchievementsText(occurrence), "Won\r\nLed team");
}

TEST(Guid, ThirtyTwoHexDigitsAndNewEachTime) {
    const auto first = NewGuidText();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(first, NewGuidText());
}

}  // namespace
}  // namespace vb::career
