// The search language: every reference search case, operator binding and
// malformed expressions.
#include <gtest/gtest.h>

#include "isis/search_engine.h"
#include "isis/search_session.h"
#include "support/test_support.h"
#include "vector_text.h"

namespace vb::isis {
namespace {

class ReferenceSearches : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceSearches, AnswerEveryCaseWithTheListedRecords) {
    const auto base = test::vectorsDir() / "inverted" / GetParam();
    auto file = InvertedFile::open(base);
    ASSERT_TRUE(file) << file.message();
    auto casesPath = base;
    casesPath += ".search.txt";
    const auto cases = test::readSearchCases(casesPath);
    ASSERT_FALSE(cases.empty());
    const SearchEngine engine(*file);
    for (const auto& c : cases) {
        auto result = engine.run(c.query);
        ASSERT_TRUE(result) << c.query << ": " << result.message();
        EXPECT_EQ(result->mfns, c.mfns) << c.query << " (" << c.note << ")";
        EXPECT_EQ(static_cast<int>(result->mfns.size()), c.hits) << c.query;
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, ReferenceSearches, ::testing::Values("bib", "chars", "many"));

TEST(SearchHits, ListPostingsOfBothSidesOfAnAndInPostingOrder) {
    auto file = InvertedFile::open(test::vectorsDir() / "inverted" / "bib");
    ASSERT_TRUE(file);
    auto result = SearchEngine(*file).run("SMITH, JOHN (G) DOE, JANE");
    ASSERT_TRUE(result);
    // Record 1: both authors from FST line 3, occurrences 1 and 2.
    EXPECT_EQ(result->hits, (PostingList{{1, 3, 1, 1}, {1, 3, 2, 1}}));
}

TEST(SearchParser, RejectsMalformedExpressionsWithTheirColumn) {
    struct Case {
        const char* expression;
        int column;
    };
    const Case cases[] = {
        {"", 1},           {"A+", 3},          {"(A+B", 5},     {"A)", 2},       {"A*(", 4},
        {"\"ABC", 1},      {"A/(x)", 4},       {"A/(2", 5},     {"+A", 1},       {"A (B)", 3},
        {"A AND ", 7},     {"$", 1},           {"A (G)", 6},
    };
    for (const Case& c : cases) {
        auto tree = parseSearchExpression(c.expression);
        ASSERT_FALSE(tree) << c.expression;
        EXPECT_EQ(tree.error().column, c.column) << c.expression << ": " << tree.message();
    }
}

TEST(SearchParser, ReadsTermsQualifiersAndOperatorWords) {
    auto tree = parseSearchExpression("smith, john$/(3, 4) and not \"or\"");
    ASSERT_TRUE(tree) << tree.message();
    const SearchNode& root = **tree;
    ASSERT_EQ(root.op, SearchOperator::AndNot);
    EXPECT_EQ(root.left->term.key, "SMITH, JOHN");
    EXPECT_TRUE(root.left->term.truncated);
    EXPECT_EQ(root.left->term.ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(root.right->term.key, "OR");
}

TEST(SearchSession, NumbersSearchesFromOneAndKeepsTheLastResult) {
    auto file = InvertedFile::open(test::vectorsDir() / "inverted" / "many");
    ASSERT_TRUE(file);
    SearchSession session;
    EXPECT_EQ(*session.search(*file, "R0001"), 1);
    EXPECT_FALSE(session.search(*file, "R0001+"));
    EXPECT_EQ(*session.search(*file, "R000$"), 2);
    EXPECT_EQ(session.lastMfns().size(), 9u);
    EXPECT_EQ(session.lastHits().size(), 9u);
    EXPECT_EQ(session.log().size(), 2u);
    session.flushLog();
    EXPECT_TRUE(session.log().empty());
    EXPECT_EQ(*session.search(*file, "ALPHA"), 3);
}

}  // namespace
}  // namespace vb::isis
