#include "foundation/gstring.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <gtest/gtest.h>

namespace vb::foundation {
namespace {

TEST(TextUtil, TrimRemovesBlanksAtEitherEnd) {
    EXPECT_EQ(TrimEx("  a b \t\r\n"), "a b");
    EXPECT_EQ(TrimEx("     "), "");
    EXPECT_EQ(LTrimEx("  a  "), "a  ");
    EXPECT_EQ(RTrimEx("  a  "), "  a");
}

TEST(TextUtil, ReplaceStringIsLeftToRightAndNeverRescans) {
    EXPECT_EQ(ReplaceString("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceString("abc", "b", "bb"), "abbc");
    EXPECT_EQ(ReplaceString("a-b-c", "-", ""), "abc");
    EXPECT_EQ(ReplaceString("abc", "", "x"), "abc");
}

TEST(TextUtil, SubFieldQueries) {
    EXPECT_EQ(GetSubField("^aOne^bTwo^aThree", 'a'), "One");
    EXPECT_EQ(GetSubField("^aOne^bTwo", 'b'), "Two");
    EXPECT_EQ(GetSubField("^aOne", 'A'), "");
    EXPECT_EQ(GetSubField("plain", 'p'), "");
    EXPECT_EQ(GetSubField("^a", 'a'), "");

    EXPECT_TRUE(IsIsisFormated("^aX"));
    EXPECT_TRUE(IsIsisFormated("lead^aX"));
    EXPECT_FALSE(IsIsisFormated("plain"));
    EXPECT_FALSE(IsIsisFormated("ends with^"));

    EXPECT_TRUE(AllSubFieldsEmpty("^a^b^c"));
    EXPECT_TRUE(AllSubFieldsEmpty(""));
    EXPECT_FALSE(AllSubFieldsEmpty("^a^bX^c"));
    EXPECT_FALSE(AllSubFieldsEmpty("lead^a"));
}

TEST(TextUtil, ParseKeepsEmptyPiecesBetweenSeparators) {
    EXPECT_EQ(Parse("a{}b{}{}c", "{}"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Parse("abc", "{}"), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(Parse("", ",").empty());
}

TEST(TextUtil, RemoveHtmlMarkup) {
    EXPECT_EQ(RemoveHtmlMarkup("<b>Led</b> a team of <i>12</i>"), "Led a team of 12");
    EXPECT_EQ(RemoveHtmlMarkup("a < b"), "a < b");
    EXPECT_EQ(RemoveHtmlMarkup("<p class=\"x\">"), "");
}

TEST(GStringOps, NulHandling) {
    using namespace std::string_literals;
    EXPECT_EQ(GString::CutAtNul("f\0"s), "f");
    EXPECT_EQ(GString::CutAtNul("\0"s), "");  // a lone NUL is cut too
    EXPECT_EQ(GString::CutAtNul("abc"), "abc");
    EXPECT_EQ(GString::AppendNul("f"), "f\0"s);
    EXPECT_EQ(GString::DropLast("abé"), "ab");
    EXPECT_EQ(GString::DropLast("é"), "");
    EXPECT_EQ(GString::DropLast(""), "");
}

TEST(GStringOps, CopyToBytesFillsOrPads) {
    std::vector<std::uint8_t> fresh;
    GString::CopyToBytes("abc", fresh);
    EXPECT_EQ(fresh, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    std::vector<std::uint8_t> sized(5, 0xFF);
    GString::CopyToBytes("abc", sized);
    EXPECT_EQ(sized, (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0}));
    std::vector<std::uint8_t> small(2, 0);
    GString::CopyToBytes("abc", small);
    EXPECT_EQ(small, (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST(GStringOps, HasNoLowerCaseBeyondAscii) {
    EXPECT_TRUE(GString::HasNoLowerCase("NASA"));
    EXPECT_TRUE(GString::HasNoLowerCase("ŁÓDŹ 2024"));
    EXPECT_FALSE(GString::HasNoLowerCase("NASa"));
    EXPECT_FALSE(GString::HasNoLowerCase("ŁÓDź"));
    EXPECT_FALSE(GString::HasNoLowerCase("MÜNCHEń"));
    EXPECT_FALSE(GString::HasNoLowerCase("Straße"));
}

TEST(Utf8, CaseInsensitiveComparison) {
    EXPECT_EQ(CompareNoCase("ÉCOLE", "école"), 0);
    EXPECT_EQ(CompareNoCase("Łukasz", "łukasz"), 0);
    EXPECT_EQ(CompareNoCase("Győr", "GYŐR"), 0);
    EXPECT_LT(CompareNoCase("alpha", "Zeta"), 0);
    EXPECT_GT(CompareNoCase("abc", "AB"), 0);
    EXPECT_EQ(CodePointCount("héllo"), 5u);
}

}  // namespace
}  // namespace vb::foundation
