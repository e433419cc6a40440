#include "document/rtf_text.h"

#include "foundation/code_page_1252.h"
#include "foundation/utf8.h"

#include <cstdint>

namespace vb::document {

namespace {

// The character at text[i] (a byte >= 0x80); i moves past it. A byte that is
// not valid UTF-8 is one code page 1252 character.
char32_t decodeAt(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    const char32_t cp = foundation::NextCodePoint(text, i);
    return i == start + 1 ? foundation::Cp1252ToUnicode(static_cast<unsigned char>(text[start])) : cp;
}

void appendUnit(std::string& out, std::uint16_t unit) {
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    out += ' ';
}

}  // namespace

std::string escapeRtfText(std::string_view userText) {
    std::string out;
    out.reserve(userText.size() + 8);
    for (char c : userText) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

void appendRtfUnicode(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        out.append(text.substr(start, i - start));
        const char32_t cp = decodeAt(text, i);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            appendUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            appendUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            appendUnit(out, static_cast<std::uint16_t>(cp));
        }
        start = i;
    }
    out.append(text.substr(start));
}

}  // namespace vb::document
