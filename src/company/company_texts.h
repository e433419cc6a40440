// Numbers of the company texts in the string table (block 35000-35999) that
// the search wizard and its report use.
#pragma once

namespace vb::company {

// The search wizard's pages.
inline constexpr int kTextSearchCaption = 35500;
inline constexpr int kTextNewTargetsCaption = 35501;
inline constexpr int kTextKeywordsPage = 35502;
inline constexpr int kTextSelected = 35503;
inline constexpr int kTextSearching = 35504;
inline constexpr int kTextNoCompany = 35505;
inline constexpr int kTextGeneralFiltersPage = 35506;
inline constexpr int kTextFieldList = 35507;
inline constexpr int kTextStateList = 35508;
inline constexpr int kTextSelectAll = 35509;
inline constexpr int kTextClearAll = 35510;
inline constexpr int kTextFinancialFiltersPage = 35511;
inline constexpr int kTextSalesRange = 35512;
inline constexpr int kTextEmployeesRange = 35513;
inline constexpr int kTextFrom = 35514;
inline constexpr int kTextTo = 35515;
inline constexpr int kTextDoesNotMatter = 35516;
inline constexpr int kTextUpdateFilters = 35517;
inline constexpr int kTextLastPage = 35518;
inline constexpr int kTextCancelSearch = 35519;
inline constexpr int kTextSearchButton = 35538;
// Run for a new package, the wizard asks the package wizard's question.
inline constexpr int kTextCancelNewPackage = 36528;

// The report of a search ("%n" are the arguments).
inline constexpr int kTextNoneSelected = 35520;
inline constexpr int kTextManySelected = 35521;     // count, keywords
inline constexpr int kTextOneSelected = 35522;      // keywords
inline constexpr int kTextSalesBetween = 35523;     // from, to
inline constexpr int kTextAlsoEmployees = 35524;    // from, to
inline constexpr int kTextEmployeesBetween = 35525; // from, to
inline constexpr int kTextOnlySectors = 35526;
inline constexpr int kTextAllSectorsExcept = 35527;
inline constexpr int kTextOnlyStates = 35528;
inline constexpr int kTextAllStatesExcept = 35529;
inline constexpr int kTextFinishSaves = 35530;
inline constexpr int kTextFinishSavesSearch = 35531;
inline constexpr int kTextAndJoin = 35532;
inline constexpr int kTextOrJoin = 35533;
inline constexpr int kTextFromLargerThanTo = 35534;  // from, to, measure
inline constexpr int kTextSalesMeasure = 35535;
inline constexpr int kTextEmployeesMeasure = 35536;
inline constexpr int kTextNotAWholeNumber = 35537;  // typed, low, high

}  // namespace vb::company
