#include "career/field_text.h"

#include "career/text_util.h"
#include "foundation/text_util.h"

#include <array>
#include <utility>

namespace vb::career {
namespace {

using Escape = std::pair<char, char>;  // character, stored control character
constexpr std::array<Escape, 6> kIsisEscapes = {{{'#', 30}, {'<', 29}, {'>', 28}, {'\'', 27}, {'|', 26}, {'"', 25}}};
constexpr std::array<Escape, 3> kDesignEscapes = {{{'(', 20}, {')', 19}, {'=', 18}}};

template <std::size_t N>
std::string translate(std::string_view text, const std::array<Escape, N>& table, bool forward) {
    std::string out(text);
    for (char& c : out)
        for (const auto& [plain, stored] : table)
            if (c == (forward ? plain : stored)) {
                c = forward ? stored : plain;
                break;
            }
    return out;
}

}  // namespace

std::string StripReservedChars(std::string_view text) { return foundation::ReplaceString(foundation::ReplaceString(text, "^", ""), "§", ""); }
std::string EscapeIsisChars(std::string_view text) { return translate(text, kIsisEscapes, true); }
std::string UnescapeIsisChars(std::string_view text) { return translate(text, kIsisEscapes, false); }
std::string EscapeDesignChars(std::string_view text) { return translate(text, kDesignEscapes, true); }
std::string UnescapeDesignChars(std::string_view text) { return translate(text, kDesignEscapes, false); }

std::string PrepareFieldText(std::string_view text) {
    const auto lines = splitLines(StripReservedChars(foundation::TrimEx(text)));
    return EscapeDesignChars(EscapeIsisChars(join(lines, "\r\n")));
}

std::string ReadFieldText(std::string_view stored) { return UnescapeDesignChars(UnescapeIsisChars(stored)); }

}  // namespace vb::career
