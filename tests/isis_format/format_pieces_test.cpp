// FormatRecordPieces and the compiled-format cache.
#include <gtest/gtest.h>

#include "isis/format_compiler.h"
#include "isis/format_pieces.h"

namespace vb::isis::format {
namespace {

Record careerRecord() {
    // Record 1 has two fields, 10 and 20, which the tests split into separate pieces.
    Record record(1);
    record.add(10, "Ada Lovelace");
    record.add(20, "Analyst");
    return record;
}

TEST(FormatRecordPieces, JoinsPiecesAndFormatsEachPieceOnceForOneMemo) {
    FormatCache cache;
    FormatEvaluator evaluator;
    FormatMemo memo;
    const Record record = careerRecord();

    // "{}" separates the pieces. Two pieces are each evaluated once, so the evaluator count is 2.
    auto first = formatRecordPieces("v10{}v20", record, evaluator, memo, cache);
    ASSERT_TRUE(first.ok()) << first.message();
    EXPECT_EQ(*first, "Ada LovelaceAnalyst");
    EXPECT_EQ(evaluator.evaluationCount(), 2u);

    // The same memo answers both pieces, so the count stays at 2.
    auto second = formatRecordPieces("v10{}v20", record, evaluator, memo, cache);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(evaluator.evaluationCount(), 2u) << "the memo must answer the second call";

    // A piece shared with another design is not formatted again either.
    auto other = formatRecordPieces("'['{}v20{}']'", record, evaluator, memo, cache);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(*other, "[Analyst]");
    EXPECT_EQ(evaluator.evaluationCount(), 4u);
}

TEST(FormatRecordPieces, AFreshMemoSeesTheChangedRecord) {
    FormatEvaluator evaluator;
    FormatMemo memo;
    Record record = careerRecord();
    ASSERT_EQ(*formatRecordPieces("v20", record, evaluator, memo), "Analyst");
    record.remove(20);
    record.add(20, "Engineer");
    // The memo still returns the result from before the change; RemoveAll clears it, and only then
    // is the new value seen.
    EXPECT_EQ(*formatRecordPieces("v20", record, evaluator, memo), "Analyst") << "memo belongs to the old state";
    memo.RemoveAll();
    EXPECT_EQ(*formatRecordPieces("v20", record, evaluator, memo), "Engineer");
}

TEST(FormatRecordPieces, CutsEachPieceLikeTheRenderBuffer) {
    FormatEvaluator evaluator;
    FormatMemo memo;
    Record record(1);
    // The value holds a NUL byte. Output stops at it ("before"), and x70000 is cut to
    // kPieceResultLimit spaces.
    record.add(1, std::string("before\0after", 12));
    auto result = formatRecordPieces("v1{}x70000{}'end'", record, evaluator, memo);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(*result, "before" + std::string(kPieceResultLimit, ' ') + "end");
}

TEST(FormatRecordPieces, ReportsABadPieceWithItsPosition) {
    FormatEvaluator evaluator;
    FormatMemo memo;
    // The column counts from the start of the failing piece (11), not of the whole text. The memo
    // keeps only the first piece's result.
    auto result = formatRecordPieces("v10{}if p(v10) 'x' fi", careerRecord(), evaluator, memo);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, kErrorThenExpected);
    EXPECT_EQ(result.error().column, 11);
    EXPECT_EQ(memo.Count(), 1u);
}

TEST(FormatCache, CompilesEachTextOnce) {
    FormatCache cache;
    auto a = cache.compile("v10,v20");
    auto b = cache.compile("v10,v20");
    ASSERT_TRUE(a.ok() && b.ok());
    // Both calls return the same compiled object, and only one compilation happened.
    EXPECT_EQ(a->get(), b->get());
    EXPECT_EQ(cache.compilations(), 1u);
    EXPECT_FALSE(cache.compile("(v10").ok());
    EXPECT_FALSE(cache.compile("(v10").ok());
    // A text that fails to compile is compiled again on each call and never stored, so the cache
    // holds one entry.
    EXPECT_EQ(cache.size(), 1u) << "failures are not kept";
}

}  // namespace
}  // namespace vb::isis::format
