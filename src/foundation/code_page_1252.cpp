#include "foundation/code_page_1252.h"

#include <array>
#include <cstddef>

namespace vb::foundation {

namespace {

// The characters of the bytes 0x80-0x9F.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool InHighControls(unsigned char byte) { return byte >= 0x80 && byte < 0xA0; }

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    return InHighControls(byte) ? kHighControls[static_cast<std::size_t>(byte - 0x80)] : char32_t{byte};
}

bool IsUndefinedInCp1252(unsigned char byte) { return InHighControls(byte) && Cp1252ToUnicode(byte) == byte; }

std::optional<unsigned char> UnicodeToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t index = 0; index < kHighControls.size(); ++index) {
        if (kHighControls[index] == c) return static_cast<unsigned char>(0x80 + index);
    }
    return std::nullopt;
}

}  // namespace vb::foundation
