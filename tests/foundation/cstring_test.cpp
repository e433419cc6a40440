#include "foundation/cstring.h"

#include <gtest/gtest.h>

namespace vb::foundation {
namespace {

TEST(CStringSubFields, SetReplacesInPlaceOrAppends) {
    CString text("^aOld^bX");
    text.SetSubField('a', "New");
    EXPECT_EQ(text.Text(), "^aNew^bX");

    CString onlyB("^bX");
    onlyB.SetSubField('a', "New");
    EXPECT_EQ(onlyB.Text(), "^bX^aNew");

    CString repeated("^aOne^bX^aTwo");
    repeated.SetSubField('a', "Z");
    EXPECT_EQ(repeated.Text(), "^aZ^bX^aZ");

    CString otherCase("^AUpper");
    otherCase.SetSubField('a', "low");
    EXPECT_EQ(otherCase.Text(), "^AUpper^alow");
}

TEST(CStringSubFields, GetJoinsSeveralCodesInTheGivenOrder) {
    CString text("^aOne^bTwo^cThree");
    EXPECT_EQ(text.SubField("ab"), "OneTwo");
    EXPECT_EQ(text.SubField("ca"), "ThreeOne");
    EXPECT_EQ(text.SubField("z"), "");
}

TEST(CStringSubFields, RemoveKeepsTheOthersInOrder) {
    CString text("^aA^bB^cC");
    text.RemoveSubField('b');
    EXPECT_EQ(text.Text(), "^aA^cC");
    text.RemoveSubField('x');
    EXPECT_EQ(text.Text(), "^aA^cC");

    CString repeated("lead^bOne^aA^bTwo");
    repeated.RemoveSubField('b');
    EXPECT_EQ(repeated.Text(), "lead^aA");
}

TEST(CStringSubFields, DelimsAndKeyedValues) {
    CString text("^aA^bB^aAgain^c");
    EXPECT_EQ(text.GetDelims(), "abac");
    CStringList values = text.GetSubFields();
    EXPECT_EQ(values.Count(), 3u);
    EXPECT_EQ(values.Item("a"), "A");  // a repeated code keeps its first value
    EXPECT_EQ(values.Item("c"), "");
    EXPECT_TRUE(CString("plain").GetSubFields().IsEmpty());
}

TEST(CStringSubFields, SortSubFieldsByValue) {
    CString text("^cc^aa^bb");
    text.SortSubFields(true);
    EXPECT_EQ(text.Text(), "^aa^bb^cc");
    text.SortSubFields(false);
    EXPECT_EQ(text.Text(), "^cc^bb^aa");

    CString mixed("lead^bbeta^aAlpha^bagain");
    mixed.SortSubFields(true);
    EXPECT_EQ(mixed.Text(), "^aAlpha^bbeta");  // prefix and repeated code dropped

    CString plain("no sub-fields");
    plain.SortSubFields(true);
    EXPECT_EQ(plain.Text(), "no sub-fields");
}

TEST(CStringOccs, CountsOverlappingHits) {
    EXPECT_EQ(CString("aaaa").Occs("aa"), 3);
    EXPECT_EQ(CString("aAaA").Occs("aa", CompareMode::Binary), 0);
    EXPECT_EQ(CString("aAaA").Occs("aa", CompareMode::Text), 3);
    EXPECT_EQ(CString("abc").Occs(""), 0);
}

TEST(CStringParse, SingleCharacterSeparatorDropsOneEmptyItemAtEachEnd) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {",a,b,", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",,a,,", ",", {"", "a", ""}},
        {",", ",", {}},
        {"", ",", {}},
        {"one", ",", {"one"}},
        {"a#b", "#", {"a", "b"}},
        {"x\r\ny\r\n", "\r\n", {"x", "y", ""}},
        {"f1{}f2", "{}", {"f1", "f2"}},
        {"whole", "", {"whole"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.text).Parse(c.separator).Items(), c.items) << c.text;
}

}  // namespace
}  // namespace vb::foundation
