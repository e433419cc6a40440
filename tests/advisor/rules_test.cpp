#include "advisor/rules.h"

#include "advisor/action_verbs.h"
#include "advisor/reporters.h"

#include <gtest/gtest.h>

namespace vb::advisor {
namespace {

// Counts the reports a rule makes.
class CountingReporter final : public IReportSemanticMistake {
public:
    void Report(std::string_view text) override {
        ++count;
        last = text;
    }
    int count = 0;
    std::string last;
};

struct Counters {
    std::shared_ptr<CountingReporter> error = std::make_shared<CountingReporter>();
    std::shared_ptr<CountingReporter> normal = std::make_shared<CountingReporter>();
};

struct Case {
    const char* text;
    bool ok;
};

void ExpectCases(ISemanticMistake& rule, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(rule.isOk(c.text), c.ok) << '"' << c.text << '"';
}

TEST(Rules, LengthsCountCharactersOfTheTrimmedText) {
    Counters reporters;
    CLongText longText(reporters.error, reporters.normal, 3);
    ExpectCases(longText, {{"abc", true}, {"  abc \r\n", true}, {"abcd", false}, {"ééé", true}, {"", true}});
    CShortText shortText(reporters.error, reporters.normal, 3);
    ExpectCases(shortText, {{"abcd", true}, {"abc", false}, {" abc  ", false}});
}

TEST(Rules, APassingTextTellsTheNormalReporterAndReportTellsTheErrorReporter) {
    Counters reporters;
    CLongText rule(reporters.error, reporters.normal, 3);
    EXPECT_TRUE(rule.isOk("ab"));
    EXPECT_FALSE(rule.isOk("abcdef"));
    EXPECT_EQ(reporters.normal->count, 1);
    EXPECT_EQ(reporters.error->count, 0);
    rule.Report();
    EXPECT_EQ(reporters.error->count, 1);
}

TEST(Rules, SubstringsCompareExactlyOrIgnoringCase) {
    Counters reporters;
    CSubstringMistake exact(reporters.error, reporters.normal, "I ", Comparison::Exact);
    ExpectCases(exact, {{"So I did", false}, {"so i did", true}, {"AI", true}});
    CSubstringMistake anyCase(reporters.error, reporters.normal, " my ");
    ExpectCases(anyCase, {{"in my team", false}, {"in MY team", false}, {"My team", true}, {"in myriad", true}});
}

TEST(Rules, CharacterSetRemembersItsLastAnswer) {
    Counters reporters;
    CCharSetMistake bullets(reporters.error, reporters.normal, " *·># ");
    ExpectCases(bullets, {{"plain text", true}, {"a · b", false}, {"C# code", false}, {"> item", false},
                          {"a - b", true}, {"  plain text  ", true}});
    // The blanks around the characters were trimmed: a blank is allowed.
    EXPECT_TRUE(bullets.isOk("two words"));
    EXPECT_EQ(reporters.normal->count, 4);
}

TEST(Rules, TooManyLinesCountsCrLfPairs) {
    Counters reporters;
    CTooManyLines oneLine(reporters.error, reporters.normal, 1);
    ExpectCases(oneLine, {{"one", true}, {"one\r\ntwo", false}, {"one\ntwo", true}});
    CTooManyLines threeLines(reporters.error, reporters.normal, 3);
    ExpectCases(threeLines, {{"a\r\nb\r\nc", true}, {"a\r\nb\r\nc\r\n", false}});
}

TEST(Rules, WordRulesLookForActionVerbsAndNumbers) {
    Counters reporters;
    CLacksWords verbs(reporters.error, reporters.normal, LoadActionVerbs());
    ExpectCases(verbs, {{"Managed a team of five", true}, {"responsible for sales", false},
                        {"(wrote) manuals", true}, {"", false}});
    CLackOfNumericStatements numbers(reporters.error, reporters.normal);
    ExpectCases(numbers, {{"raised sales 15%", true}, {"saved $3000", true}, {"since 2004.", true},
                          {"third place", false}, {"3rd place", false}});
}

TEST(ActionVerbs, BothFormsOfSeveralHundredVerbsAreLoaded) {
    std::shared_ptr<const WordSet> verbs = LoadActionVerbs();
    for (const char* verb : {"accelerated", "accelerate", "wrote", "write", "led", "lead", "managed", "manage"}) {
        EXPECT_EQ(verbs->count(verb), 1u) << verb;
    }
    EXPECT_GT(verbs->size(), 1200u);
}

TEST(Composite, AsksInOrderStopsAtTheFirstBrokenRuleAndReportsForIt) {
    Counters outer, first, second;
    CMistakeComposite composite(outer.normal);
    composite.Add(std::make_unique<CLongText>(first.error, first.normal, 5));
    composite.Add(std::make_unique<CSubstringMistake>(second.error, second.normal, "x"));
    // The rules' own normal reporters were replaced: only the composite says "fine".
    EXPECT_TRUE(IsNullReporter(composite.Rule(0).NormalReporter()));

    EXPECT_FALSE(composite.isOk("xxxxxxxx"));
    composite.Report();
    EXPECT_EQ(first.error->count, 1);
    EXPECT_EQ(second.error->count, 0);
    EXPECT_EQ(composite.ErrorReporter(), composite.Rule(0).ErrorReporter());

    EXPECT_FALSE(composite.isOk("xx"));
    composite.Report();
    EXPECT_EQ(second.error->count, 1);

    EXPECT_TRUE(composite.isOk("ok"));
    EXPECT_EQ(outer.normal->count, 1);
    EXPECT_EQ(composite.CurrentRule(), nullptr);
    composite.Report();  // the null rule's report
    EXPECT_EQ(first.error->count + second.error->count, 2);
    EXPECT_EQ(first.normal->count + second.normal->count, 0);
}

TEST(Composite, AnEmptyCompositeFailsWithoutReporting) {
    Counters outer;
    CMistakeComposite composite(outer.normal);
    EXPECT_FALSE(composite.isOk("anything"));
    composite.Report();
    EXPECT_EQ(outer.normal->count, 0);
    EXPECT_EQ(outer.error->count, 0);
}

TEST(ToCrLf, LoneLineFeedsBecomeCrLf) {
    EXPECT_EQ(ToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(ToCrLf("\n"), "\r\n");
}

}  // namespace
}  // namespace vb::advisor
