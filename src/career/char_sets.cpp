#include "career/char_sets.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace vb::career {
namespace {

// Code-page 1252 bytes 0x80-0x9F; the other bytes equal their Unicode code point.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, kInvalidCodePoint, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kInvalidCodePoint, 0x017D, kInvalidCodePoint,
    kInvalidCodePoint, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kInvalidCodePoint, 0x017E, 0x0178,
};

using CodeRange = std::pair<int, int>;  // inclusive range of code-page 1252 codes

// The allowed set as sorted Unicode code points.
std::vector<char32_t> unicodeSet(std::initializer_list<CodeRange> ranges) {
    std::vector<char32_t> set;
    for (auto [first, last] : ranges)
        for (int code = first; code <= last; ++code) set.push_back(unicodeOfCp1252(static_cast<unsigned char>(code)));
    std::sort(set.begin(), set.end());
    return set;
}

const std::vector<char32_t>& nameSet() {
    static const std::vector<char32_t> set = unicodeSet({
        {32, 32}, {38, 39}, {44, 46}, {65, 90}, {97, 122}, {130, 130}, {138, 138}, {140, 140},
        {142, 142}, {150, 150}, {154, 154}, {156, 156}, {158, 159}, {170, 170}, {173, 173},
        {176, 176}, {193, 214}, {216, 246}, {248, 255},
    });
    return set;
}

const std::vector<char32_t>& addressSet() {
    static const std::vector<char32_t> set = unicodeSet({
        {10, 10}, {13, 13}, {32, 32}, {34, 35}, {38, 42}, {44, 57}, {59, 59}, {65, 90}, {92, 92},
        {97, 122}, {126, 126}, {130, 130}, {132, 132}, {138, 138}, {140, 140}, {142, 142},
        {145, 148}, {150, 151}, {154, 154}, {156, 156}, {158, 159}, {170, 170}, {173, 173},
        {176, 176}, {178, 179}, {192, 214}, {216, 246}, {248, 255},
    });
    return set;
}

bool allIn(std::string_view text, const std::vector<char32_t>& set) {
    for (char32_t c : decodeUtf8(text))
        if (!std::binary_search(set.begin(), set.end(), c)) return false;
    return true;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(kInvalidCodePoint);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kInvalidCodePoint);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

char32_t unicodeOfCp1252(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F) return kCp1252High[code - 0x80];
    return code;
}

bool isNameText(std::string_view text) { return allIn(text, nameSet()); }
bool isAddressText(std::string_view text) { return allIn(text, addressSet()); }

}  // namespace vb::career
