// Numbers of the package texts in the string table (block 36000-36999) that
// the new-package wizard and its summary use. The report's and the name
// checks' numbers are in package_report.h and new_package.h.
#pragma once

namespace vb::package {

// The wizard's decoration captions, by package kind.
inline constexpr int kTextUnknownCompany = 36502;
inline constexpr int kTextNewPackage = 36030;

// The company page.
inline constexpr int kTextWantAdPage = 36500;
inline constexpr int kTextCompanyPage = 36501;
inline constexpr int kTextJobTitleField = 36539;
inline constexpr int kTextRefCode = 36003;

// The résumé-content, design, label and name pages.
inline constexpr int kTextResumeContentPage = 36503;
inline constexpr int kTextNoPersonalData = 36506;
inline constexpr int kTextDesignPage = 36507;
inline constexpr int kTextLoading = 36043;
inline constexpr int kTextDesignTip = 36511;
inline constexpr int kTextNoDesign = 36515;
inline constexpr int kTextLabelPage = 36516;
inline constexpr int kTextNoLabel = 36517;
inline constexpr int kTextNamePrompt = 36518;
inline constexpr int kTextNameField = 36519;
inline constexpr int kTextShowNote = 36520;
inline constexpr int kTextOtherWizardRuns = 36532;

// The summary of the last page ("%1" the argument).
inline constexpr int kTextSummaryIntro = 36521;
inline constexpr int kTextSummaryWantAd = 36522;       // the company
inline constexpr int kTextSummaryCompany = 36523;      // the company
inline constexpr int kTextSummaryCompanies = 36524;    // the count
inline constexpr int kTextSummaryOneCompany = 36525;
inline constexpr int kTextSummaryDesign = 36526;       // the design
inline constexpr int kTextSummaryLabels = 36527;       // the label type

}  // namespace vb::package
