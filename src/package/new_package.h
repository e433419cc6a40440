// What the new-package wizard decides without a window: the cleaning of the
// company facts the user types (or a companion program hands in), the
// greeting derived from the contact's name, the required fields of each
// package kind, the summary of the last step, the checks of the package
// name and the PackageData the wizard hands to CDispatch on Finish.
//
// Texts are the program's UTF-8; addresses keep their lines separated by
// "\n" (the composer and the store escape them for RTF and the engine).
#pragma once

#include "career/name_parser.h"
#include "foundation/result.h"
#include "foundation/text_table.h"
#include "package/company_merge.h"
#include "package/package_data.h"
#include "package/package_store.h"

#include <string>
#include <string_view>

namespace vb::package {

inline constexpr int kTextWantAdMandatory = 36504;
inline constexpr int kTextCompanyMandatory = 36505;
inline constexpr int kTextNameMissing = 36530;
inline constexpr int kTextNameUsed = 36531;
inline constexpr int kTextBadNameCharacters = 36026;
inline constexpr int kTextNameTooLong = 36025;

// A text from a company box made safe to keep: control characters (and, in
// a one-line box, line breaks) become blanks, the engine's reserved "^" and
// "§" are dropped, line breaks of any platform become "\n", and every line
// is trimmed. Typed and imported texts go through the same cleaning.
std::string CleanFactText(std::string_view text, bool multiLine);
CompanyFacts CleanFacts(const CompanyFacts& facts);

// The contact name as the parser split it: courtesy title, first name, last
// name and suffix joined by single blanks.
std::string JoinedName(const career::CNameParser& parsed);

// "Dear " title last-name ":" with both parts, "Dear Sir / Madam:" without;
// an empty contact name gives no greeting.
std::string GreetingFor(const career::CNameParser& parsed, const foundation::TextTable& texts);

// The text number of the "mandatory fields" warning when a field the kind
// requires is empty (a blank counts as filled, so the user can omit one on
// purpose), 0 when everything required is there. Kinds 4 and 5 require what
// kinds 2 and 1 do.
int MissingRequiredFields(int kind, const CompanyFacts& facts);

// The facts a kind keeps: a solicitation has no job data.
CompanyFacts FactsForKind(int kind, CompanyFacts facts);

// The summary of the last step.
std::string PackageSummary(int kind, std::string_view companyName, int numOfCompanies, std::string_view themeName,
                           std::string_view labelName, const foundation::TextTable& texts);

// Checks a package name before Finish: empty, bad characters, too long or
// reserved, or used already by a package folder (any letter case). The
// message is the one to show.
Status CheckNewPackageName(std::string_view name, const PackageStore& store, const foundation::TextTable& texts);

}  // namespace vb::package
