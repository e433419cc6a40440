// GRtfSpec: the design escape. "(", ")" and "=" structure a design spec, so
// text that comes from the user is stored with them replaced by the
// characters 20, 19 and 18; the finished RTF of a composed document is
// unescaped again.
#pragma once

#include <string>
#include <string_view>

namespace vb::document::GRtfSpec {

std::string EscapeDesignChars(std::string_view text);
std::string UnescapeDesignChars(std::string_view text);

}  // namespace vb::document::GRtfSpec
