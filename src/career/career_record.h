// The layout of the career record (one record holds all of the user's
// career information) and the questions every user of it asks: is it
// empty, which job-search situation did the user choose, what are the
// initials, how do the ten achievement sub-fields map to one text.
// These functions read or change a Record they are given; storage lives in
// CPersonalInfo.
#pragma once

#include "isis/record.h"

#include <string>
#include <string_view>

namespace vb::career {

using isis::Tag;

namespace tags {
inline constexpr Tag kName = 10;             // ^d title ^n forename ^a surname ^s suffix
inline constexpr Tag kInitials = 12;
inline constexpr Tag kAddress = 14;          // ^s street ^z ZIP ^v city ^p state ^c country
inline constexpr Tag kPhone = 20;            // ^t type ^z number
inline constexpr Tag kEmail = 24;
inline constexpr Tag kWebSite = 26;
// Flags the wizard sets to "t" when missing; nothing else reads them.
inline constexpr Tag kWizardFlag31 = 31;
inline constexpr Tag kWizardFlag36 = 36;
inline constexpr Tag kWizardFlag37 = 37;
inline constexpr Tag kSecondaryEducation = 40;  // ^b degree ^c place ^a year ^g GPA ^o out of
inline constexpr Tag kHigherEducation = 41;     // as 40, plus ^m major GPA ^n its out of
inline constexpr Tag kContinuingEducation = 42; // ^b course ^c sponsor/place ^h duration ^a year
inline constexpr Tag kRelatedExperience = 43;   // ^a heading ^c place ^n duties ^b start ^e end ^q..^z
inline constexpr Tag kProfile = 50;
inline constexpr Tag kJob = 52;                 // ^a heading ^j title ^c company ^e duties ^b start ^f end ^q..^z
inline constexpr Tag kReference = 54;           // ^d ^n ^a ^s name, ^j job title ^c company ^p phone ^e e-mail
inline constexpr Tag kLanguage = 60;            // ^t language ^z level
inline constexpr Tag kComputerSkill = 61;       // ^t skill ^z level
inline constexpr Tag kPublication = 62;         // ^a authors ^d title ^s published in ^z abstract
inline constexpr Tag kMeeting = 63;             // ^a meeting ^l place ^d date ^p involvement
inline constexpr Tag kActivity = 66;
inline constexpr Tag kHonor = 67;
inline constexpr Tag kInternationalExposure = 68;
inline constexpr Tag kTitleGlyph = 101;
inline constexpr Tag kFirstJob = 102;
inline constexpr Tag kShortExperience = 103;
inline constexpr Tag kNearFifty = 104;
inline constexpr Tag kErratic = 105;
inline constexpr Tag kTimeGaps = 106;
inline constexpr Tag kMismatch = 107;
inline constexpr Tag kGuid = 9000;
inline constexpr Tag kApplicationId = 9001;
}  // namespace tags

// The word the year fields hold for an ongoing period.
inline constexpr std::string_view kPresent = "Present";

// The first achievement sub-field; the ten run ^q … ^z.
inline constexpr char kFirstAchievement = 'q';
inline constexpr int kAchievementCount = 10;

// True unless some occurrence of a field other than 9000 and 9001 has content.
bool IsEmptyRecord(const isis::Record& record);

// True when the occurrence counts as empty: no text, or in sub-field form
// with every sub-field empty.
bool IsEmptyOccurrence(std::string_view occurrence);

// The job-search situation code (0-6) of the user's flags.
int JobSearchSituation(const isis::Record& record);

// The first occurrence of a tag, "" when absent.
std::string FirstOccurrence(const isis::Record& record, Tag tag);

// The initials of a name: the first character of each word of
// forename + " " + surname, concatenated.
std::string Initials(std::string_view forename, std::string_view surname);

// Stores a multi-line achievements text into ^q…^z of an occurrence (line
// k into the k-th sub-field, lines beyond the tenth appended to ^z after a
// blank; a blank text clears all ten).
void StoreAchievements(std::string& occurrence, std::string_view text);

// The non-empty achievement sub-fields joined by CR LF.
std::string AchievementsText(std::string_view occurrence);

// The occurrence without its achievement sub-fields.
std::string WithoutAchievements(std::string occurrence);

// A new record identifier: 32 upper-case hexadecimal digits.
std::string NewGuidText();

}  // namespace vb::career
