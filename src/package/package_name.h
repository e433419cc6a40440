// Package names. A package name becomes a folder of the packages folder and
// the base name of the package's files, so every entry point that takes a
// name (create, open, save as, delete, the tool) checks it with
// CheckPackageName first: 1 to 28 characters, none of \ / : * ? < > | " or a
// control character, no leading or trailing blank or dot, not "." or "..",
// and none of the device names Windows reserves (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, also with an extension). Names that differ only in letter
// case name the same package on every file system (SamePackageName), so a
// case-sensitive file system can never hold two packages "Acme" and "acme".
#pragma once

#include "foundation/result.h"

#include <string>
#include <string_view>

namespace vb::package {

// (60 − the length of "./d/") ÷ 2.
inline constexpr std::size_t kMaxPackageNameLength = 28;

// Error codes of the name check, for callers that show their own texts.
enum PackageNameError : int {
    kNameEmpty = 1,
    kNameTooLong = 2,
    kNameBadCharacter = 3,
    kNameReserved = 4,
};

// Success, or an error whose message says what is wrong with the name.
Status CheckPackageName(std::string_view name);

// The characters a name may not hold, as the save-as dialog lists them.
std::string_view ForbiddenNameCharacters();

// Whether two names name the same package (letter case ignored, ASCII and
// the Latin letters of UTF-8 alike).
bool SamePackageName(std::string_view a, std::string_view b);

// The name as compared: letters folded to lower case.
std::string FoldPackageName(std::string_view name);

}  // namespace vb::package
