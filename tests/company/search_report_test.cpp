// The search wizard's numbers, codes and report.
#include "company/search_report.h"

#include "foundation/text_table.h"

#include <gtest/gtest.h>

namespace vb::company {
namespace {

const foundation::StringTable& Texts() {
    static const foundation::StringTable texts = *foundation::StringTable::FromResource();
    return texts;
}

TEST(SearchWizardNumbers, WholeNumbersWithSeparatorsAnd64BitBounds) {
    EXPECT_EQ(ParseWholeNumber("1,250"), 1250);
    EXPECT_EQ(ParseWholeNumber(" -5 "), -5);
    EXPECT_EQ(ParseWholeNumber("2,147,483,648"), kHighestFigure);
    EXPECT_FALSE(ParseWholeNumber(""));
    EXPECT_FALSE(ParseWholeNumber("12a"));
    EXPECT_FALSE(ParseWholeNumber("99999999999999999999"));

    const auto wide = CheckRange("-1000", "2,147,483,648", kLowestSales, kHighestFigure, "sales", Texts());
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->to, kHighestFigure);
    const auto reversed = CheckRange("500", "20", 0, kHighestFigure, "employees", Texts());
    ASSERT_FALSE(reversed);
    EXPECT_EQ(reversed.error().message,
              "\"From\" (500) is larger than \"To\" (20) for employees. Make \"From\" the smaller number.");
    EXPECT_FALSE(CheckRange("-1", "20", 0, kHighestFigure, "employees", Texts()));
    EXPECT_FALSE(CheckRange("0", "2147483649", 0, kHighestFigure, "employees", Texts()));
}

TEST(SearchWizardNumbers, TickedCodesKeepCodeZeroOnlyWhenEverythingIsTicked) {
    EXPECT_EQ(TickedCodes({true, true, true}), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(TickedCodes({true, false, true}), (std::set<int>{1, 3}));
    EXPECT_FALSE(TickedCodes({false, false}));
}

TEST(SearchWizardReport, CountsRangesCriteriaAndFinish) {
    SearchReportFacts facts;
    EXPECT_EQ(SearchReport(facts, Texts()), "No companies were selected.");

    facts.count = 1;
    facts.keywords = {"software"};
    EXPECT_EQ(SearchReport(facts, Texts()),
              "1 company selected, related to software.\n\n"
              "Click on \"Finish\" to save these companies as the result of your search.");

    facts.count = 12;
    facts.keywords = {"software", "banking", "Texas"};
    facts.salesQuery = true;
    facts.salesFrom = "10";
    facts.salesTo = "500";
    facts.employeesQuery = true;
    facts.employeesFrom = "5";
    facts.employeesTo = "90";
    facts.includedSectors = {"Banking"};
    facts.excludedSectors = {"Retail", "Energy"};
    facts.includedStates = {"Texas", "Ohio"};
    facts.excludedStates = {"Iowa", "Utah"};
    facts.newSelection = true;
    EXPECT_EQ(SearchReport(facts, Texts()),
              "12 companies selected, related to software, banking and Texas, with sales figures between 10 million "
              "dollars and 500 million dollars; as well as a number of employees between 5 and 90.\n\n"
              "Only companies whose sector was among: Banking were included.\n\n"
              "All companies located in Iowa or Utah were excluded.\n\n"
              "Click on \"Finish\" to save these companies for your new Presentation Package.");

    facts.salesQuery = false;
    facts.excludedSectors.clear();
    facts.excludedStates.clear();
    const std::string report = SearchReport(facts, Texts());
    EXPECT_TRUE(report.starts_with("12 companies selected, related to software, banking and Texas, with a number of "
                                   "employees between 5 and 90.\n\nClick"))
        << report;
}

}  // namespace
}  // namespace vb::company
