// Small text and number helpers the document code shares on its hot paths:
// trimming without copying, ASCII case folding for keys, and the rounding
// every width and margin computation uses (halves to the even neighbour).
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace vb::document::text {

// Without leading and trailing blanks and tabs.
std::string_view trim(std::string_view s);

std::string toLower(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view s, std::string_view prefix);
bool containsIgnoreCase(std::string_view s, std::string_view part);

// Nearest integer, halves to the even neighbour.
inline long roundHalfEven(double v) { return static_cast<long>(std::nearbyint(v)); }

}  // namespace vb::document::text
