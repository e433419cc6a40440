#include "foundation/gstring.h"

#include "foundation/utf8.h"

#include <algorithm>

namespace vb::foundation::GString {

std::string CutAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string AppendNul(std::string_view text) {
    std::string out(text);
    out.push_back('\0');
    return out;
}

std::string DropLast(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        last = pos;
        NextCodePoint(text, pos);
    }
    return std::string(text.substr(0, last));
}

void CopyToBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        bytes.assign(text.begin(), text.end());
        return;
    }
    std::fill(bytes.begin(), bytes.end(), 0);
    std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
}

bool HasNoLowerCase(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (IsLowerLetter(NextCodePoint(text, pos))) return false;
    return true;
}

}  // namespace vb::foundation::GString
