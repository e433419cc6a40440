#include "advisor/text_case.h"

#include "foundation/utf8.h"

namespace vb::advisor {

std::string LowerCase(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) foundation::AppendCodePoint(lower, foundation::ToLowerChar(foundation::NextCodePoint(text, pos)));
    return lower;
}

}  // namespace vb::advisor
