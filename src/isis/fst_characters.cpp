#include "isis/fst_characters.h"

#include <array>

namespace vb::isis {

namespace {

// Capitals of the CP437 letters 0x80..0x9A and 0xA0..0xA5, in byte order.
constexpr std::string_view kCp437Capitals = "CUEAAAACEEEIIIAAEEEOOOUUYOU";
constexpr std::string_view kCp437CapitalsA0 = "AIOUNN";

constexpr std::array<unsigned char, 256> makeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
    for (std::size_t i = 0; i < kCp437Capitals.size(); ++i)
        table[0x80 + i] = static_cast<unsigned char>(kCp437Capitals[i]);
    for (std::size_t i = 0; i < kCp437CapitalsA0.size(); ++i)
        table[0xA0 + i] = static_cast<unsigned char>(kCp437CapitalsA0[i]);
    return table;
}

constexpr std::array<unsigned char, 256> kUpper = makeUpperTable();

}  // namespace

unsigned char isisUpper(unsigned char byte) { return kUpper[byte]; }

std::string isisUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
    return out;
}

bool isIsisWordCharacter(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= 0x80 && byte <= 0x9A) ||
           (byte >= 0xA0 && byte <= 0xA5);
}

}  // namespace vb::isis
