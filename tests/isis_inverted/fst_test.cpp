// Field selection tables, stop words and the indexing techniques applied to
// format output.
#include <gtest/gtest.h>

#include "isis/fst_characters.h"
#include "isis/fst_keys.h"
#include "isis/fst_table.h"

namespace vb::isis {
namespace {

TEST(FieldSelectionTable, ReadsLinesSeparatedByBlanksOrTabs) {
    // The package databases' table, exactly as the program writes it.
    auto table = FieldSelectionTable::parse(
        "999     0       v999/\r\n1\t0\t'Para saltar el bug de la dll que necesita los 2 btrees'");
    ASSERT_TRUE(table) << table.message();
    ASSERT_EQ(table->lines().size(), 2u);
    EXPECT_EQ(table->lines()[0].id, 999);
    EXPECT_EQ(table->lines()[0].technique, 0);
    EXPECT_EQ(table->lines()[0].format, "v999/");
    EXPECT_EQ(table->lines()[1].format, "'Para saltar el bug de la dll que necesita los 2 btrees'");
}

TEST(FieldSelectionTable, NamesTheLineOfAnError) {
    for (const char* text : {"1 0 v1\nx 0 v2", "1 0 v1\n2 9 v2", "1 0 v1\n70000 0 v2", "1 0 v1\n2\n"}) {
        auto table = FieldSelectionTable::parse(text);
        ASSERT_FALSE(table) << text;
        EXPECT_EQ(table.error().line, 2) << text;
    }
}

TEST(StopWords, CompareUpperCased) {
    const StopWords words = StopWords::parse("the\r\nAND\n\n");
    EXPECT_TRUE(words.contains("THE"));
    EXPECT_TRUE(words.contains("AND"));
    EXPECT_FALSE(words.contains("OF"));
}

TEST(IsisCharacters, FoldCp437LettersOnly) {
    EXPECT_EQ(isisUpperCase("caf\x82 Z\x81rich \xe9\xc3\xa9"), "CAFE ZURICH \xe9\xc3\xa9");
    EXPECT_TRUE(isIsisWordCharacter(0x82));
    EXPECT_FALSE(isIsisWordCharacter('7'));
    EXPECT_FALSE(isIsisWordCharacter(0xE9));
}

struct KeyCase {
    const char* name;
    const char* output;
    int technique;
    std::vector<FstKey> keys;
};

class Technique : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Technique, MakesTheKeysOfTheReferenceIndex) {
    const StopWords stopWords = StopWords::parse("THE\nOF\nTO\n");
    EXPECT_EQ(extractFstKeys(GetParam().output, GetParam().technique, stopWords), GetParam().keys);
}

// Outputs as the bib table's formats print them, with the keys the reference
// dictionary holds for them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Technique,
    ::testing::Values(
        KeyCase{"wholeLineCutTo30", "BIBLIOGRAPHIC DATABASES ON MICROCOMPUTERS", 0,
                {{"BIBLIOGRAPHIC DATABASES ON MIC", 1, 1}}},
        KeyCase{"linesAndOccurrences", "SMITH, JOHN%DOE, JANE%", 0, {{"SMITH, JOHN", 1, 1}, {"DOE, JANE", 2, 1}}},
        KeyCase{"emptyLinesSkipped", "\n  A  \r\n\nB\n", 0, {{"A", 1, 1}, {"B", 1, 2}}},
        KeyCase{"subFields", "^aLIB^bEDU\n", 1, {{"LIB", 1, 1}, {"EDU", 1, 2}}},
        KeyCase{"textBeforeFirstDelimiter", "lead^aX^", 1, {{"LEAD", 1, 1}, {"X", 1, 2}}},
        KeyCase{"angleTerms", "<INFORMATION RETRIEVAL><INDEXING>", 2,
                {{"INFORMATION RETRIEVAL", 1, 1}, {"INDEXING", 1, 2}}},
        KeyCase{"slashTerms", "/Databases/ /Search engines/", 3, {{"DATABASES", 1, 1}, {"SEARCH ENGINES", 1, 2}}},
        KeyCase{"wordsCountStopWords", "Introduction to the theory of 2 informations", 4,
                {{"INTRODUCTION", 1, 1}, {"THEORY", 1, 4}, {"INFORMATIONS", 1, 6}}},
        KeyCase{"prefixedWords", "/TXT/The art of indexing", 8, {{"TXTART", 1, 2}, {"TXTINDEXING", 1, 4}}},
        KeyCase{"prefixedSubFields", "/LOC=/^aLIB^bCOM\n", 5, {{"LOC=LIB", 1, 1}, {"LOC=COM", 1, 2}}},
        KeyCase{"prefixOnly", "/LOC=/", 5, {}},
        KeyCase{"digitsAreNotWordCharacters", "YR=1998x", 4, {{"YR", 1, 1}, {"X", 1, 2}}},
        KeyCase{"unclosedBracket", "<A><B", 2, {{"A", 1, 1}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace vb::isis
