// The "Conf" values the career code reads and writes, with the store's
// conventions: a missing value or the number -1 means "use the default",
// flags are numbers (1 on, 0 off), texts may carry a NUL terminator.
#pragma once

#include "foundation/settings.h"

#include <string>
#include <string_view>

namespace vb::career {

inline constexpr std::string_view kConfSection = "Conf";

bool ConfFlag(const foundation::Settings& settings, std::string_view name, bool fallback);
std::string ConfText(const foundation::Settings& settings, std::string_view name, std::string_view fallback);
// Stores a flag as the number 1 or 0; false when the store refused it.
bool SetConfFlag(foundation::Settings& settings, std::string_view name, bool on);

}  // namespace vb::career
