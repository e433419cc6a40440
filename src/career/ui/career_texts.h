// The string-table texts the career windows use, by number, and the few
// that need a fallback when the table lacks them. The numbers are the career
// wizard's numbered texts (and 32000-32999) of resources/strings/en-US.txt.
#pragma once

#include "help/ui/texts.h"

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

// The wizard's steps, shared: a repeatable section's counter ("2 of 5"),
// the example pickers (buttons, tool tips, the phrase window) and the name
// of a section's item (singular; the plural is the next number).
inline constexpr int kTextNavigatorOf = 2002;
inline constexpr int kTextExamples = 2289;
inline constexpr int kTextSuggestions = 2400;
inline constexpr int kTextSkillExamplesTip = 6412;
inline constexpr int kTextAchievementExamplesTip = 6413;
inline constexpr int kTextProfileSuggestionsTip = 6414;
inline constexpr int kTextSkillHeadingsTitle = 8122;  // never a heading: choosing it changes nothing
inline constexpr int kTextSamplePhrasesCaption = 8460;
inline constexpr int kTextSamplePhrasesLead = 8461;
inline constexpr int kTextSampleAchievementsCaption = 8462;
inline constexpr int kTextPhoneItem = 2405;
inline constexpr int kTextDegreeItem = 2407;
inline constexpr int kTextCourseItem = 2409;
inline constexpr int kTextExperienceItem = 2411;
inline constexpr int kTextJobItem = 2413;
inline constexpr int kTextLanguageItem = 2415;
inline constexpr int kTextComputerSkillItem = 2417;
inline constexpr int kTextPublicationItem = 2419;
inline constexpr int kTextMeetingItem = 2421;
inline constexpr int kTextReferenceItem = 2423;

// Step 2: name, address, phones, e-mail, web site and the job-search
// situation (its seven options follow the first in number order).
inline constexpr int kTextNameButton = 2053;
inline constexpr int kTextAddressButton = 2054;
inline constexpr int kTextPhoneSection = 2050;
inline constexpr int kTextPhoneType = 32500;
inline constexpr int kTextPhoneTypes = 2049;
inline constexpr int kTextPhoneNumber = 32501;
inline constexpr int kTextEmail = 2051;
inline constexpr int kTextWebsite = 2052;
inline constexpr int kTextSituationCaption = 2029;
inline constexpr int kTextSituationTip = 6415;
inline constexpr int kTextFirstSituation = 2030;

// Step 3: education.
inline constexpr int kTextSecondaryEducationSection = 2055;
inline constexpr int kTextHigherEducationSection = 2056;
inline constexpr int kTextDegree = 2057;
inline constexpr int kTextPlace = 2058;
inline constexpr int kTextYear = 2059;
inline constexpr int kTextGpa = 2060;
inline constexpr int kTextOutOf = 2061;
inline constexpr int kTextMajorGpa = 2062;

// Step 4: courses and related experience (also the years of step 5's jobs).
inline constexpr int kTextCoursesSection = 2063;
inline constexpr int kTextCourse = 2291;
inline constexpr int kTextSponsorAndPlace = 2292;
inline constexpr int kTextDuration = 2065;
inline constexpr int kTextRelatedExperienceSection = 2064;
inline constexpr int kTextRelatedDuties = 2067;
inline constexpr int kTextRelatedAchievements = 2068;
inline constexpr int kTextFrom = 2069;
inline constexpr int kTextTo = 2070;

// Step 5: profile and jobs.
inline constexpr int kTextProfileSection = 2071;
inline constexpr int kTextJobsSection = 2072;
inline constexpr int kTextJobTitle = 2073;
inline constexpr int kTextJobCompany = 2074;
inline constexpr int kTextJobDuties = 2075;
inline constexpr int kTextJobAchievements = 2076;

// Step 6: languages, computer skills and publications ("#"-separated lists
// offer the choices).
inline constexpr int kTextLanguagesSection = 2077;
inline constexpr int kTextLanguage = 32504;
inline constexpr int kTextLanguages = 2286;
inline constexpr int kTextLevel = 32502;
inline constexpr int kTextLanguageLevels = 2284;
inline constexpr int kTextComputerSkillsSection = 2078;
inline constexpr int kTextSkill = 32503;
inline constexpr int kTextComputerSkills = 2287;
inline constexpr int kTextSkillLevels = 2283;
inline constexpr int kTextPublicationsSection = 2080;
inline constexpr int kTextAuthor = 2083;
inline constexpr int kTextPublicationTitle = 2084;
inline constexpr int kTextPublishedIn = 2085;

// Step 7: professional meetings and references.
inline constexpr int kTextMeetingsSection = 2087;
inline constexpr int kTextMeeting = 2091;
inline constexpr int kTextMeetingDate = 2092;
inline constexpr int kTextInvolvement = 2093;
inline constexpr int kTextInvolvements = 2285;
inline constexpr int kTextReferencesSection = 2079;
inline constexpr int kTextReferenceCompany = 2081;
inline constexpr int kTextReferencePhone = 2082;

// Step 8: honors, activities and international exposure.
inline constexpr int kTextHonorsSection = 2088;
inline constexpr int kTextActivitiesSection = 2089;
inline constexpr int kTextInternationalExposureSection = 2090;
inline constexpr int kTextDescription = 2094;

}  // namespace vb::career::ui

namespace vb::career::ui::text {

// The program's title for message boxes (text 8700).
QString AppTitle(const help::UiTexts& uiText);
// The word for an open end date (text 2201).
QString Present(const help::UiTexts& uiText);
// The "#"-separated entries of a text, empty ones dropped.
QStringList Items(const help::UiTexts& uiText, int number);

}  // namespace vb::career::ui::text
