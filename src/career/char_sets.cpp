#include "career/char_sets.h"

#include "foundation/utf8.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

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
    for (std::size_t pos = 0; pos < text.size();)
        if (!std::binary_search(set.begin(), set.end(), foundation::NextCodePoint(text, pos))) return false;
    return true;
}

}  // namespace

char32_t unicodeOfCp1252(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F) return kCp1252High[code - 0x80];
    return code;
}

bool isNameText(std::string_view text) { return allIn(text, nameSet()); }
bool isAddressText(std::string_view text) { return allIn(text, addressSet()); }

}  // namespace vb::career
