// The display-format language beyond the reference vectors: positioned
// errors for malformed formats, and evaluation that stays bounded on odd
// records and hostile formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"

namespace vb::isis::format {
namespace {

struct ErrorCase {
    const char* format;
    FormatErrorCode code;
    int column;
};

TEST(FormatCompiler, MalformedFormatsGivePositionedErrors) {
    const ErrorCase cases[] = {
        {"v10,\"abc", kErrorLiteral, 5},                  // unterminated conditional literal
        {"v10,foo(v20)", kErrorSyntax, 5},                // unknown function
        {"v10,v", kErrorFieldSelector, 5},                // field selector without tag
        {"v10^", kErrorFieldSelector, 5},                 // sub-field code missing
        {"if p(v10) then 'x'", kErrorFiExpected, 19},     // if without fi
        {"if p(v10) 'x' fi", kErrorThenExpected, 11},     // if without then
        {"'a',(v10", kErrorGroupNotClosed, 9},            // group not closed
        {"v10)", kErrorUnexpected, 4},                    // ) without (
        {"(v10,(v20))", kErrorNestedGroup, 6},
        {"if v10=3 then 'x' fi", kErrorTypeMismatch, 8},  // text compared with a number
        {"|x|'y'", kErrorLiteral, 1},                     // repeatable literal without field
        {"mid(v10,1)", kErrorArguments, 10},
        {"'a'\n  xyz", kErrorSyntax, 3},                  // second line
    };
    for (const ErrorCase& entry : cases) {
        SCOPED_TRACE(entry.format);
        auto compiled = compileFormat(entry.format);
        ASSERT_FALSE(compiled.ok());
        EXPECT_EQ(compiled.error().code, entry.code) << compiled.message();
        EXPECT_EQ(compiled.error().column, entry.column) << compiled.message();
        EXPECT_NE(compiled.message().find("column " + std::to_string(entry.column)), std::string::npos);
    }
    EXPECT_EQ(compileFormat("'a'\n  xyz").error().line, 2);
}

TEST(FormatCompiler, DeepNestingIsRejectedNotOverflowed) {
    std::string format;
    for (int i = 0; i < 5000; ++i) format += "s(";
    auto compiled = compileFormat(format);
    ASSERT_FALSE(compiled.ok());
    EXPECT_EQ(compiled.error().code, kErrorTooDeep);

    std::string conditions = "if ";
    for (int i = 0; i < 5000; ++i) conditions += "not ";
    EXPECT_FALSE(compileFormat(conditions + "p(v1) then 'x' fi").ok());
}

TEST(FormatCompiler, ParenthesesInConditionsAreParsedOnce) {
    // Each '(' could start a condition or a number; deciding by trying both
    // would double the work per level.
    const std::string open(60, '('), close(60, ')');
    auto condition = compileFormat("if " + open + "p(v1)" + close + " then 'x' fi");
    ASSERT_TRUE(condition.ok()) << condition.message();
    auto number = compileFormat("if " + open + "2+3" + close + "*4>19 then 'x' fi");
    ASSERT_TRUE(number.ok()) << number.message();
    Record record(1);
    record.add(1, "a");
    FormatEvaluator evaluator;
    EXPECT_EQ(*evaluator.evaluate(**condition, record), "x");
    EXPECT_EQ(*evaluator.evaluate(**number, record), "x");
    EXPECT_FALSE(compileFormat("if " + open + "p(v1) then 'x' fi").ok());
}

class FormatEvaluation : public ::testing::Test {
protected:
    Result<std::string> run(const std::string& format) {
        auto compiled = compileFormat(format);
        if (!compiled.ok()) return compiled.error();
        return m_evaluator.evaluate(**compiled, m_record);
    }
    Record m_record = [] {
        Record record(3);
        record.add(1, "abc^");
        record.add(2, "^");
        record.add(3, "aaa bbb ccc ddd");
        record.add(4, "<unclosed=markup");
        return record;
    }();
    FormatEvaluator m_evaluator;
};

TEST_F(FormatEvaluation, OddValuesAndRangesNeverReadPastTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {"'[',v1^a,']'", "[]"},
        {"'[',v1*5.3,']'", "[]"},
        {"'[',mid(v1,100,5),']'", "[]"},
        {"'[',right(v1,0-2),']'", "[]"},
        {"mhl,'[',v2,']'", "[]"},
        {"mhl,v1", "abc"},
        {"mhl,v4", "unclosed=markup"},
        {"mdl,v1^*", "abc.  "},
        {"v1[2..1],v1[0],v1[99..]", ""},
    };
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(format);
        auto output = run(format);
        ASSERT_TRUE(output.ok()) << output.message();
        EXPECT_EQ(*output, expected);
    }
}

TEST_F(FormatEvaluation, LineWidthWrapsWithTheFieldsSecondIndentation) {
    auto output = run("lw(10),v3(0,2)");
    ASSERT_TRUE(output.ok());
    EXPECT_EQ(*output, "aaa bbb \n  ccc ddd");
}

TEST_F(FormatEvaluation, ALineWiderThanANewWidthIsBrokenAsCharactersArrive) {
    EXPECT_EQ(*run("x3,lw(4),'abcdefgh'"), "   \nabcd\nefgh");
    EXPECT_EQ(*run("x6,lw(2),'ab'"), "  \n  \n  ab");
    EXPECT_EQ(*run("lw(6),v3(0,5)"), "aaa \n     b\n     b\n     b\n      \n     c\n     c\n     c\n      \n     ddd");
}

// A long line broken under a small width once took time in proportion to
// the square of its length (each break moved the rest of the line). Eight
// times the line must cost about eight times the time, not sixty-four.
TEST_F(FormatEvaluation, WrappingTimeGrowsLinearlyWithTheLine) {
    auto secondsFor = [&](int length) {
        const std::string format = "x" + std::to_string(length) + ",lw(10),x" + std::to_string(length) + ",'.'";
        // Processor time, the best of three: other programs on the machine do not count.
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::clock_t start = std::clock();
            auto output = run(format);
            EXPECT_TRUE(output.ok()) << output.message();
            best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        }
        return best;
    };
    const double once = secondsFor(100000);
    const double eightTimes = secondsFor(800000);
    EXPECT_LT(eightTimes / once, 24.0) << once << " s for 1x, " << eightTimes << " s for 8x";
}

// Work that writes nothing (strings built and dropped) is bounded too.
TEST_F(FormatEvaluation, AFormatDoingTooMuchWorkIsStopped) {
    for (int i = 0; i < 300; ++i) m_record.add(9, "x");
    auto output = run("(if s(v9,x999999) = '' then 'never' fi)");
    ASSERT_FALSE(output.ok());
    EXPECT_EQ(output.message(), "The format needs too much work (more than " + std::to_string(kMaxFormatSteps) +
                                    " steps) and was stopped.");
    EXPECT_TRUE(run("(if s(v9,x1000) = '' then 'never' fi)").ok());
}

TEST_F(FormatEvaluation, HugeOutputIsRefusedInsteadOfExhaustingMemory) {
    for (int i = 0; i < 70; ++i) m_record.add(9, "x");
    auto output = run("(v9,x1000000)");
    ASSERT_FALSE(output.ok());
    EXPECT_NE(output.message().find("too long"), std::string::npos);
    EXPECT_FALSE(run("replace(s(x999999),' ',s(x999999))").ok());
}

TEST_F(FormatEvaluation, ContinueExtendsAGroupOnlyOnce) {
    m_record.add(9, "a");
    m_record.add(9, "b");
    auto output = run("(continue,v9,'.')");
    ASSERT_TRUE(output.ok());
    EXPECT_EQ(*output, "a.b..");
}

TEST_F(FormatEvaluation, DatabaseFunctionsSayWhatIsMissing) {
    auto lookup = run("f(l('KEY'),1,0)");
    ASSERT_FALSE(lookup.ok());
    EXPECT_NE(lookup.message().find("inverted file"), std::string::npos);
    EXPECT_FALSE(run("f(maxmfn,1,0)").ok());
    // Without a database, ref() formats an empty record with that MFN.
    EXPECT_EQ(*run("ref(5,'<',mfn(2),v1,'>')"), "<05>");
    EXPECT_EQ(*run("f(1/0,1,0)"), "0");
}

}  // namespace
}  // namespace vb::isis::format
