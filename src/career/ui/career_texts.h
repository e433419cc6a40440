// The string-table texts the career windows use, by number, and the few
// that need a fallback when the table lacks them. The numbers are the career
// wizard's numbered texts (and 32000-32999) of resources/strings/en-US.txt.
#pragma once

#include <QString>

namespace vb::career::ui {

// The wizard host's buttons and captions.
inline constexpr int kTextHelp = 5001;
inline constexpr int kTextCancel = 5002;
inline constexpr int kTextPrevious = 5003;
inline constexpr int kTextNext = 5004;
inline constexpr int kTextOk = 5005;
inline constexpr int kTextFinish = 5006;
inline constexpr int kTextInsert = 5015;
inline constexpr int kTextStop = 5017;
inline constexpr int kTextWizard = 2001;
inline constexpr int kTextCareerInformation = 2014;
inline constexpr int kTextAllInformationGiven = 2005;
inline constexpr int kTextFinishSaves = 2200;
inline constexpr int kTextSaveChanges = 7200;
inline constexpr int kTextAppTitle = 8700;

// Dates and years.
inline constexpr int kTextPresent = 2201;
inline constexpr int kTextNotAYear = 2202;
inline constexpr int kTextInsertDateCaption = 8620;
inline constexpr int kTextDateLabel = 8621;
inline constexpr int kTextFormatsLabel = 8622;

// The repeatable-field editor: its navigator ("First", "Previous", "Next",
// "Last", "New" in this order) and its help window ("%1" the item's name).
inline constexpr int kTextNavigatorFirst = 6520;
inline constexpr int kTextRepeatLead = 2401;
inline constexpr int kTextRepeatList = 2402;
inline constexpr int kTextRepeatClose = 2404;
inline constexpr int kTextHowToEnter = 2500;

// The skill-heading chooser.
inline constexpr int kTextSkillHeadingCaption = 8120;
inline constexpr int kTextSkillHeadingHelp = 8121;
inline constexpr int kTextSkillHeadings = 2066;
inline constexpr int kTextSkillHeadingTip = 6610;

// The name and address check dialogs ("#"-separated lists of states and countries).
inline constexpr int kTextCheckNameCaption = 8830;
inline constexpr int kTextNameTitle = 8831;
inline constexpr int kTextFirstName = 8832;
inline constexpr int kTextLastName = 8833;
inline constexpr int kTextSuffix = 8834;
inline constexpr int kTextCheckAddressCaption = 8835;
inline constexpr int kTextStreet = 8836;
inline constexpr int kTextZip = 8837;
inline constexpr int kTextCity = 8838;
inline constexpr int kTextState = 8839;
inline constexpr int kTextCountry = 8840;
inline constexpr int kTextStates = 8841;
inline constexpr int kTextCountries = 8842;

// The résumé-content picker: the categories and the hints of a group.
inline constexpr int kTextContactInformation = 2300;
inline constexpr int kTextEducation = 2301;
inline constexpr int kTextOtherSkills = 2302;
inline constexpr int kTextWorkExperience = 2303;
inline constexpr int kTextOtherInformation = 2304;
inline constexpr int kTextWholeGroup = 2305;
inline constexpr int kTextEmptyGroup = 2306;

}  // namespace vb::career::ui

namespace vb::career::ui::text {

QString ui(int number);
QString ui(int number, const QString& arg);
// The program's title for message boxes (text 8700).
QString AppTitle();
// The word for an open end date (text 2201).
QString Present();
// The "#"-separated entries of a text, empty ones dropped.
QStringList Items(int number);

}  // namespace vb::career::ui::text
