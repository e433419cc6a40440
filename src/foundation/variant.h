// The value type the generic containers and function objects carry when
// the caller does not fix one: nothing, a number, a text or a shared
// reference to an object. Numbers and texts are copied; an object reference
// is shared, never copied. Different alternatives never compare equal, so
// the number 1 and the text "1" are different keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace vb::foundation {

using Variant = std::variant<std::monostate, std::int64_t, double, std::string, std::shared_ptr<void>>;

}  // namespace vb::foundation
