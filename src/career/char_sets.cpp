#include "career/char_sets.h"

#include "foundation/utf8.h"
#include "isis/code_page.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vb::career {
namespace {

using CodeRange = std::pair<int, int>;  // inclusive range of code-page 1252 codes

// The allowed set as sorted Unicode code points.
std::vector<char32_t> unicodeSet(std::initializer_list<CodeRange> ranges) {
    std::vector<char32_t> set;
    for (auto [first, last] : ranges)
        for (int code = first; code <= last; ++code) {
            const std::string character = isis::cp1252ToUtf8(std::string(1, static_cast<char>(code)));
            std::size_t pos = 0;
            set.push_back(foundation::NextCodePoint(character, pos));
        }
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

bool isNameText(std::string_view text) { return allIn(text, nameSet()); }
bool isAddressText(std::string_view text) { return allIn(text, addressSet()); }

}  // namespace vb::career
