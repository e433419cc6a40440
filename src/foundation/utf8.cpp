#include "foundation/utf8.h"

namespace vb::foundation {

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const std::size_t extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    if (extra > 0) {
        char32_t c = lead & (0x3F >> extra);
        bool valid = true;
        for (std::size_t i = 1; i <= extra && valid; ++i) {
            if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (byte(pos + i) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        if (valid && c >= kShortest[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
            pos += extra + 1;
            return c;
        }
    }
    ++pos;
    return lead;
}

void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Latin Extended-A pairs upper/lower letters on neighbouring code points;
// which of the two is upper case flips at U+0138 and U+0149.
static bool IsExtendedAUpper(char32_t c) {
    if (c >= 0x0100 && c <= 0x0137) return c % 2 == 0;
    if (c >= 0x0139 && c <= 0x0148) return c % 2 == 1;
    if (c >= 0x014A && c <= 0x0177) return c % 2 == 0;
    if (c == 0x0178) return true;
    if (c >= 0x0179 && c <= 0x017E) return c % 2 == 1;
    return false;
}

static bool IsExtendedALower(char32_t c) {
    if (c >= 0x0100 && c <= 0x0137) return c % 2 == 1;
    if (c >= 0x0139 && c <= 0x0148) return c % 2 == 0;
    if (c >= 0x014A && c <= 0x0177) return c % 2 == 1;
    if (c >= 0x0179 && c <= 0x017E) return c % 2 == 0;
    return c == 0x0138 || c == 0x0149 || c == 0x017F;
}

char32_t ToLowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x0178) return 0xFF;
    if (IsExtendedAUpper(c)) return c + 1;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 32;  // Greek
    if (c >= 0x0410 && c <= 0x042F) return c + 32;                 // Cyrillic
    if (c >= 0x0400 && c <= 0x040F) return c + 80;
    return c;
}

bool IsLowerLetter(char32_t c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c < 0x80) return false;
    if (c == 0xB5 || (c >= 0xDF && c <= 0xFF && c != 0xF7)) return true;
    if (IsExtendedALower(c)) return true;
    if (c >= 0x03AC && c <= 0x03CE) return true;
    return c >= 0x0430 && c <= 0x045F;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = ToLowerChar(NextCodePoint(a, i));
        char32_t y = ToLowerChar(NextCodePoint(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
        else NextCodePoint(text, pos);
    }
    return count;
}

}  // namespace vb::foundation
