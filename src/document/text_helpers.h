// Small text and number helpers the document code shares: trimming,
// ASCII case folding, and the rounding every width and margin computation
// uses (halves to the even neighbour).
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace vb::document::text {

// Without leading and trailing blanks and tabs.
std::string_view trim(std::string_view s);

// Without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string_view trimSpace(std::string_view s);

std::string toLower(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view s, std::string_view prefix);
bool containsIgnoreCase(std::string_view s, std::string_view part);

// Every occurrence of find replaced, left to right, without rescanning.
std::string replaceAll(std::string_view s, std::string_view find, std::string_view replacement);

// Wildcard match of the whole text, case-sensitive: "?" one character,
// "*" any run, "#" one digit, "[list]" / "[!list]" one character (in) / (not
// in) the list, which may hold ranges such as "a-z".
bool likeMatch(std::string_view text, std::string_view pattern);

// Nearest integer, halves to the even neighbour.
inline long roundHalfEven(double v) { return static_cast<long>(std::nearbyint(v)); }

}  // namespace vb::document::text
