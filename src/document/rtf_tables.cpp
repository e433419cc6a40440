#include "document/rtf_tables.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vb::document {

namespace {

constexpr std::array kDarkColours = {3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 17, 24, 25, 29,
                                     31, 38, 39, 41, 43, 44, 46, 48, 49, 51, 52, 53, 55, 57};

// A colour's name as designs and style sheets write it: blanks become "-".
bool matchesHyphenated(std::string_view tableName, std::string_view name) {
    if (tableName.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char expected = tableName[i] == ' ' ? '-' : tableName[i];
        if (name[i] != expected) return false;
    }
    return true;
}

std::optional<int> colourNumber(std::string_view name, int highest) {
    if (name == "none") return 0;
    // The one cell-style colour name written with a blank, as style sheets know it.
    if (name == "red brick" && highest >= 57) return 57;
    for (int n = 1; n <= highest; ++n) {
        if (matchesHyphenated(kRtfColours[n - 1].name, name)) return n;
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<int> lookup(const std::array<std::pair<std::string_view, int>, N>& table, std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) return value;
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, int>, 5> kBorders = {
    {{"none", -1}, {"hair", 5}, {"thin", 10}, {"normal", 20}, {"thick", 30}}};

constexpr std::array<std::pair<std::string_view, int>, 5> kAlignments = {
    {{"none", 0}, {"centered", 1}, {"left", 2}, {"right", 3}, {"justified", 4}}};

}  // namespace

bool isDarkColour(int number) {
    return std::find(kDarkColours.begin(), kDarkColours.end(), number) != kDarkColours.end();
}

std::optional<int> designColourNumber(std::string_view name) { return colourNumber(name, kDesignColourCount); }

std::optional<int> cellStyleColourNumber(std::string_view name) {
    return colourNumber(name, static_cast<int>(kRtfColours.size()));
}

std::optional<int> borderWidth(std::string_view name) { return lookup(kBorders, name); }

std::optional<int> alignmentCode(std::string_view name) { return lookup(kAlignments, name); }

}  // namespace vb::document
