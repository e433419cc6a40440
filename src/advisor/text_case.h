// Lower-casing for the advisor's case-insensitive tests (code point by code
// point, with the foundation's case rules).
#pragma once

#include <string>
#include <string_view>

namespace vb::advisor {

std::string LowerCase(std::string_view text);

}  // namespace vb::advisor
