// Read-only files compiled into the program: everything under resources/ of
// the source tree, addressed by its path relative to that folder with "/" as
// separator (for example "strings/en-US.txt"). The bytes live for the whole
// run; callers keep string_views into them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vb::resources {

// The content of one resource file, or nothing when there is no such file.
std::optional<std::string_view> find(std::string_view name);

// The names of every resource whose path starts with prefix, in name order.
std::vector<std::string_view> list(std::string_view prefix);

}  // namespace vb::resources
