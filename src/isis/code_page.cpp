#include "isis/code_page.h"

#include "foundation/code_page_1252.h"
#include "foundation/utf8.h"

namespace vb::isis {

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes) foundation::AppendCodePoint(out, foundation::Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

Result<std::string> utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = foundation::NextCodePoint(text, pos);
        const auto byte = foundation::UnicodeToCp1252(c);
        if (!byte) {
            std::string character;
            foundation::AppendCodePoint(character, c);
            return Error{"The character \"" + character + "\" cannot be stored in a code page 1252 database"};
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace vb::isis
