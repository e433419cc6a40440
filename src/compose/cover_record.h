// The record a cover-letter design is formatted against, built from the
// prepared career copy and the facts of the package:
//   102 103 104 10 41 61 60 20 14  copies of the prepared copy's occurrences
//   40        one occurrence per distinct non-empty skill heading (^a of 43
//             and 52), lower-cased, in descending order
//   24 26     e-mail and web site, copied as they are
//   101 110 111 116 117 100        greeting, company, address, contact name
//             and position, today's date (placeholders "[@...]" for a
//             package addressed to many companies)
//   120 121 122 and 1001 "t"       job title, reference code and where the
//             ad was posted (want ad only)
//   851 "US"
// Dots that end a word are removed from the copied career fields (so a
// heading "Sales Mgr." reads "sales mgr" in a sentence) while dots inside a
// word stay (a GPA of 3.8, a phone 555.123.4567) and so do the dots of
// initials ("Jane Q. Doe", "B.A.").
#pragma once

#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/text_table.h"
#include "isis/record.h"

#include <string>
#include <string_view>

namespace vb::compose {

// The package kinds a cover letter is written for.
enum class PackageKind { ManyCompanies, WantAd, OneCompany };

// Facts of the package, as typed by the user (plain text; the record builder
// makes them safe for the design language and RTF).
struct PackageFacts {
    std::string jobTitle;
    std::string refCode;
    std::string postedIn;
    std::string companyName;
    std::string contactName;
    std::string contactPosition;
    std::string address;
    std::string greeting;
};

inline constexpr int kTextHumanResourcesManager = 9861;

namespace cover_tags {
inline constexpr isis::Tag kDate = 100;
inline constexpr isis::Tag kGreeting = 101;
inline constexpr isis::Tag kSkillHeadings = 40;
inline constexpr isis::Tag kCompany = 110;
inline constexpr isis::Tag kAddress = 111;
inline constexpr isis::Tag kContactName = 116;
inline constexpr isis::Tag kContactPosition = 117;
inline constexpr isis::Tag kJobTitle = 120;
inline constexpr isis::Tag kRefCode = 121;
inline constexpr isis::Tag kPostedIn = 122;
inline constexpr isis::Tag kWantAd = 1001;
inline constexpr isis::Tag kCountry = 851;
}  // namespace cover_tags

// Removes every "." that ends a word (one not followed by a letter or
// digit), except after a lone letter.
std::string RemoveWordEndDots(std::string_view text);

// Today's date in the first long form of the date formatter, in proper case.
std::string CoverDate(const foundation::Clock& clock, const foundation::DateFormatter& dates);

isis::Record BuildCoverRecord(const isis::Record& prepared, const PackageFacts& facts, PackageKind kind,
                              const foundation::Clock& clock, const foundation::DateFormatter& dates,
                              const foundation::TextTable& texts);

}  // namespace vb::compose
