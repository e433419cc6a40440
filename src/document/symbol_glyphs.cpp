#include "document/symbol_glyphs.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

#include "document/rtf_tables.h"
#include "editing/rtf/font_map.h"

namespace vb::document {

namespace {

using editing::rtf::SymbolFont;

SymbolFont symbolFontOf(int fontNumber) {
    switch (fontNumber) {
        case kSymbolFontNumber: return SymbolFont::Symbol;
        case kWebdingsFontNumber: return SymbolFont::Webdings;
        case kWingdingsFontNumber: return SymbolFont::Wingdings;
        default: return SymbolFont::None;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the glyph of code in font as its Unicode character; false when the
// font has no Unicode counterpart for it (the code is then kept as written).
bool appendGlyph(std::string& out, SymbolFont font, unsigned char code) {
    if (font == SymbolFont::None || code <= 0x20) return false;
    const char32_t character = editing::rtf::mapSymbolChar(font, code);
    if (character == code || character > 0xFFFF) return false;
    out += "{\\f" + std::to_string(kUnicodeSymbolFontNumber) + "\\u";
    out += std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(character)));
    out += '}';
    return true;
}

}  // namespace

std::string unicodeSymbolGlyphs(std::string_view rtf) {
    std::string out;
    out.reserve(rtf.size() + 16);
    std::vector<int> fonts{0};  // the font in force, per group
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        const SymbolFont font = symbolFontOf(fonts.back());
        if (c == '{') {
            fonts.push_back(fonts.back());
        } else if (c == '}') {
            if (fonts.size() > 1) fonts.pop_back();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char next = rtf[i + 1];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                std::size_t end = i + 1;
                while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
                const std::string_view word = rtf.substr(i + 1, end - i - 1);
                // A parameter is an optional '-' and at least one digit; a lone
                // '-' is text, and a number beyond int range names no font.
                const std::size_t numberStart = end;
                std::size_t digits = end + (end < rtf.size() && rtf[end] == '-' ? 1 : 0);
                const std::size_t digitsStart = digits;
                while (digits < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[digits]))) ++digits;
                if (digits > digitsStart) end = digits;
                int number = 0;
                if (word == "f" && end > numberStart &&
                    std::from_chars(rtf.data() + numberStart, rtf.data() + end, number).ec == std::errc{})
                    fonts.back() = number;
                if (word == "plain") fonts.back() = 0;
                if (end < rtf.size() && rtf[end] == ' ') ++end;  // the delimiter belongs to the word
                out.append(rtf.substr(i, end - i));
                i = end;
                continue;
            }
            if (next == '\'' && i + 3 < rtf.size() && hexValue(rtf[i + 2]) >= 0 && hexValue(rtf[i + 3]) >= 0) {
                const auto code = static_cast<unsigned char>(hexValue(rtf[i + 2]) * 16 + hexValue(rtf[i + 3]));
                if (!appendGlyph(out, font, code)) out.append(rtf.substr(i, 4));
                i += 4;
                continue;
            }
            out.append(rtf.substr(i, 2));
            i += 2;
            continue;
        } else if (static_cast<unsigned char>(c) < 0x80 && appendGlyph(out, font, static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace vb::document
