#include "foundation/cstring_list.h"
#include "foundation/like_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vb::foundation {
namespace {

CStringList ListOf(std::initializer_list<std::string> items) {
    CStringList list;
    for (const auto& item : items) list.AddTail(item);
    return list;
}

TEST(CStringListKeys, KeysAreUniqueIgnoringCaseAndKeepTheirPlace) {
    CStringList list;
    EXPECT_TRUE(list.Add("first", "K1"));
    EXPECT_TRUE(list.Add("second", "k2"));
    EXPECT_FALSE(list.Add("dup", "k1"));
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Item("K2"), "second");

    list.SetItem("k1", "changed");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"changed", "second"}));
    EXPECT_EQ(list.Item("K1"), "changed");
    list.SetItem("new", "third");
    EXPECT_EQ(list.GetTail(), "third");
    EXPECT_EQ(list.Item("NEW"), "third");

    EXPECT_TRUE(list.SetItem(1, "plain"));  // replacing by position drops the key
    EXPECT_EQ(list.Item("k1"), "");
    EXPECT_EQ(list.Index("k1"), -1);
    EXPECT_EQ(list.Index("k2"), 2);
    EXPECT_TRUE(list.Remove("K2"));
    EXPECT_FALSE(list.Remove("k2"));
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"plain", "third"}));
}

TEST(CStringListPositions, InsertBeforeAfterAndBadPositions) {
    CStringList list = ListOf({"a", "c"});
    EXPECT_TRUE(list.Add("b", std::nullopt, 2));
    EXPECT_TRUE(list.Add("d", std::nullopt, std::nullopt, 3));
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(list.Add("x", std::nullopt, 0));
    EXPECT_FALSE(list.Add("x", std::nullopt, std::nullopt, 5));
    EXPECT_FALSE(list.Add("x", std::nullopt, 1, 1));
    EXPECT_FALSE(list.Remove(0));
    EXPECT_FALSE(list.Remove(5));
    EXPECT_EQ(list.Item(9), "");
    EXPECT_EQ(list.Count(), 4u);
}

TEST(CStringListPositions, HeadTailAndCharSize) {
    CStringList list;
    EXPECT_EQ(list.GetHead(), "");
    EXPECT_EQ(list.RemoveHead(), "");
    list.AddTail("bb");
    list.AddHead("a");
    list.AddTail("ccc");
    EXPECT_EQ(list.CharSize(), 6u);
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.removeTail(), "ccc");
    EXPECT_EQ(list.CharSize(), 2u);
    list.SetItem(1, "dddd");
    EXPECT_EQ(list.CharSize(), 4u);
    list.nAppend(ListOf({"x", "yy"}));
    EXPECT_EQ(list.CharSize(), 7u);
    list.Clear();
    EXPECT_EQ(list.CharSize(), 0u);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CStringListConCat, JoinsAndCutsAtNul) {
    using namespace std::string_literals;
    EXPECT_EQ(ListOf({"a", "b", "c"}).ConCat(", "), "a, b, c");
    EXPECT_EQ(CStringList().ConCat(","), "");
    EXPECT_EQ(ListOf({"a", "b\0x"s, "c"}).ConCat("-"), "a-b");
}

TEST(PatternMatching, LikeWildcards) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Acme", "Acme", true},      {"Acme", "acme", false},     {"Acme", "A?me", true},
        {"Acme", "A*", true},        {"Acme", "*e", true},        {"Acme", "*x*", false},
        {"Job7", "Job#", true},      {"Job#", "Job#", false},     {"JobX", "Job#", false},
        {"b1", "[abc]#", true},      {"d1", "[abc]#", false},     {"d1", "[!abc]#", true},
        {"m", "[a-z]", true},        {"M", "[a-z]", false},       {"ab", "a[", false},
        {"", "*", true},             {"", "?", false},            {"é", "?", true},
        {"aXbXc", "a*b*c", true},    {"abcbc", "a*bc", true},     {"abd", "a*c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

TEST(PatternMatching, GlobHasOnlyStarAndQuestionMark) {
    EXPECT_TRUE(MatchesPattern("noext", "*.*", PatternSyntax::Glob));
    EXPECT_TRUE(MatchesPattern("a.rtf", "*.rtf", PatternSyntax::Glob));
    EXPECT_TRUE(MatchesPattern("[1]#.txt", "[1]#.*", PatternSyntax::Glob));
    EXPECT_FALSE(MatchesPattern("a.rtfx", "*.rtf", PatternSyntax::Glob));
}

TEST(CStringListFind, FirstMatchingPosition) {
    CStringList list = ListOf({"Job7", "Job#", "Acme"});
    EXPECT_EQ(list.Find("Job#"), 1);  // "#" matches a digit, so the literal "Job#" is not what it finds
    EXPECT_EQ(ListOf({"Job#"}).Find("Job#"), -1);
    EXPECT_EQ(list.Find("A*"), 3);
    EXPECT_EQ(list.Find("Z*"), -1);
}

TEST(CStringListSort, AscendingDescendingAndKeysDropped) {
    CStringList list;
    list.Add("b", "kb");
    list.Add("a");
    list.Add("c");
    list.Sort(false);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(list.Item("kb"), "");
    list.Sort(true);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "c"}));

    CStringList mixedCase = ListOf({"beta", "Alpha", "gamma", "ALPHA2"});
    mixedCase.Sort();
    EXPECT_EQ(mixedCase.Items(), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
}

TEST(CStringListSort, LargeListsWithDuplicatesEndOrdered) {
    CStringList list;
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; ++i) {
        std::string item = std::to_string((i * 7919) % 503);
        item.insert(0, 3 - std::min<std::size_t>(3, item.size()), '0');
        list.AddTail(item);
        expected.push_back(item);
    }
    std::sort(expected.begin(), expected.end());
    list.Sort();
    EXPECT_EQ(list.Items(), expected);
    EXPECT_EQ(list.Count(), 2000u);
}

TEST(CStringListSort, BySubField) {
    CStringList jobs = ListOf({"^aZeta^e2001", "^aalpha^e1999", "^aMid^e2000"});
    jobs.SortBySubField('a');
    EXPECT_EQ(jobs.GetHead(), "^aalpha^e1999");
    jobs.SortBySubField('e', true);
    EXPECT_EQ(jobs.Items(), (std::vector<std::string>{"^aZeta^e2001", "^aMid^e2000", "^aalpha^e1999"}));

    CSubFieldCompare whole;
    EXPECT_EQ(whole.comp("ABC", "abc"), 0);
    CSubFieldCompare byA('a');
    EXPECT_GT(byA.comp("^aZeta", "^aalpha"), 0);
}

}  // namespace
}  // namespace vb::foundation
