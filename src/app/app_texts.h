// Numbers of the application shell's texts in the string table (block
// 30000-30999, and the guide's numbered texts) that the start-up, the list
// bar and the main window use.
#pragma once

namespace vb::app {

// What --check-setup prints ("%1" the folder or file).
inline constexpr int kTextDataFolder = 30002;
inline constexpr int kTextSettingsFile = 30003;

// The list bar: its groups and their items.
inline constexpr int kTextStartHereGroup = 30450;
inline constexpr int kTextGetStartedItem = 30451;
inline constexpr int kTextHelpItem = 30452;
inline constexpr int kTextCompaniesGroup = 30453;
inline constexpr int kTextBrowseCompaniesItem = 30454;
inline constexpr int kTextSearchCompaniesItem = 30455;
inline constexpr int kTextPackageGroup = 30456;
inline constexpr int kTextTargetCompaniesItem = 30457;
inline constexpr int kTextSingleCompanyItem = 30458;
inline constexpr int kTextCoverLetterItem = 30459;
inline constexpr int kTextResumeItem = 30460;
inline constexpr int kTextLabelsItem = 30461;
inline constexpr int kTextPackageReportItem = 30462;
inline constexpr int kTextCareerGroup = 30463;
inline constexpr int kTextCareerReportItem = 30464;

// The zoom box's tip.
inline constexpr int kTextZoom = 30488;

// The guide document: its Help menu entry and its list-bar title.
inline constexpr int kTextGuideCommand = 1603;
inline constexpr int kTextGuideTitle = 8414;

}  // namespace vb::app
