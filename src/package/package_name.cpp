#include "package/package_name.h"

#include "foundation/utf8.h"

#include <array>
#include <cctype>

namespace vb::package {
namespace {

constexpr std::string_view kForbidden = "\\/:*?\"<>|";

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices on Windows, with or
// without an extension ("nul.txt").
bool isReservedDeviceName(std::string_view name) {
    const std::string stem = upperAscii(name.substr(0, name.find('.')));
    static const std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : plain)
        if (stem == device) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

std::string_view ForbiddenNameCharacters() { return kForbidden; }

Status CheckPackageName(std::string_view name) {
    const std::string shown(name);
    if (name.empty()) return Status::failure("Please give the presentation package a name.", kNameEmpty);
    if (foundation::CodePointCount(name) > kMaxPackageNameLength)
        return Status::failure(shown + " is too long for a presentation package name. Please use a shorter one.",
                               kNameTooLong);
    for (char c : name)
        if (kForbidden.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32 || c == 127)
            return Status::failure("A file name cannot have any of this characters:\n \\/:*?\"<>| \nWrite another name.",
                                   kNameBadCharacter);
    if (name.front() == '.' || name.back() == '.' || name.front() == ' ' || name.back() == ' ')
        return Status::failure("A presentation package name cannot begin or end with a dot or a blank.",
                               kNameBadCharacter);
    if (isReservedDeviceName(name))
        return Status::failure(shown + " is a name the system reserves for a device. Write another name.",
                               kNameReserved);
    return {};
}

std::string FoldPackageName(std::string_view name) {
    std::string out;
    for (std::size_t pos = 0; pos < name.size();)
        foundation::AppendCodePoint(out, foundation::ToLowerChar(foundation::NextCodePoint(name, pos)));
    return out;
}

bool SamePackageName(std::string_view a, std::string_view b) { return foundation::EqualsNoCase(a, b); }

}  // namespace vb::package
