// The search language: every reference search case, operator binding and
// malformed expressions.
#include <gtest/gtest.h>

#include <optional>

#include "isis/inverted_builder.h"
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

// A small index where the proximity operators meet truncation, qualifiers
// and mixed case: keys, each with (MFN, id, occurrence, count).
//   1: CALCULUS and SALT in field 2 (occurrences 1 and 2), SAND in field 3
//   2: CALCULATOR in field 2, SAMPLE in field 3
//   3: CALCUTTA and SAILING in field 3, HEAT in field 2
//   4: HELIUM in field 2, ATTIC in field 4, INDUSTRIAL in field 5
//   5: HELP in field 2, ATTEMPT and INDUSTRIAL in field 4
class ProximityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<const char*, Posting> pairs[] = {
            {"CALCULUS", {1, 2, 1, 1}},   {"SALT", {1, 2, 2, 1}},       {"SAND", {1, 3, 1, 1}},
            {"CALCULATOR", {2, 2, 1, 1}}, {"SAMPLE", {2, 3, 1, 1}},     {"CALCUTTA", {3, 3, 1, 1}},
            {"SAILING", {3, 3, 1, 2}},    {"HEAT", {3, 2, 1, 1}},       {"HELIUM", {4, 2, 1, 1}},
            {"ATTIC", {4, 4, 1, 1}},      {"INDUSTRIAL", {4, 5, 1, 1}}, {"HELP", {5, 2, 1, 1}},
            {"ATTEMPT", {5, 4, 1, 1}},    {"INDUSTRIAL", {5, 4, 1, 2}},
        };
        InvertedFileBuilder builder(m_dir / "db");
        for (const auto& [key, posting] : pairs) ASSERT_TRUE(builder.add(key, posting));
        ASSERT_TRUE(builder.finish());
        auto file = InvertedFile::open(m_dir / "db");
        ASSERT_TRUE(file) << file.message();
        m_file.emplace(std::move(*file));
    }

    test::TempDir m_dir;
    std::optional<InvertedFile> m_file;
};

TEST_F(ProximityFixture, SameFieldAndOccurrenceHoldForTruncatedQualifiedAndLowerCaseTerms) {
    struct Case {
        const char* query;
        std::vector<Mfn> mfns;
    };
    const Case cases[] = {
        // (G) pairs keys of any prefix by record and field id; (F) also by occurrence.
        {"CALCU$ (G) sa$", {1, 3}},
        {"calcu$ (F) SA$", {3}},
        // A qualifier keeps one side's postings to its ids; the other side must meet them there.
        {"CALCU$ (G) sa$/(3)", {3}},
        {"CALCU$ (G) sa$/(2,3)", {1, 3}},
        {"CALCU$/(2) (G) sa$/(3)", {}},
        {"CALCU$ * sa$/(3)", {1, 2, 3}},
        // (G) binds tighter than AND NOT: the proximity part only removes record 5.
        {"He$ AND NOT Att$/(4) (G) industrial/(4)", {3, 4}},
        {"(He$ AND NOT Att$/(4) (G) industrial/(4)) or calcu$/(2)", {1, 2, 3, 4}},
        {"(He$ AND NOT Att$/(4)) (G) industrial/(4)", {}},
        {"Att$/(4) (G) industrial/(5)", {}},
    };
    const SearchEngine engine(*m_file);
    for (const Case& c : cases) {
        auto result = engine.run(c.query);
        ASSERT_TRUE(result) << c.query << ": " << result.message();
        EXPECT_EQ(result->mfns, c.mfns) << c.query;
    }
}

TEST_F(ProximityFixture, SameFieldHitsAreThePostingsOfBothSidesInThatField) {
    auto result = SearchEngine(*m_file).run("CALCU$ (G) sa$/(3)");
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result->hits, (PostingList{{3, 3, 1, 1}, {3, 3, 1, 2}}));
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
