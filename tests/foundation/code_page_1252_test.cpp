#include "foundation/code_page_1252.h"

#include <gtest/gtest.h>

#include <vector>

namespace vb::foundation {
namespace {

TEST(CodePage1252Test, EveryByteHasACharacterAndComesBack) {
    struct Case {
        unsigned char byte;
        char32_t character;
    };
    const std::vector<Case> cases = {
        {0x41, U'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F},  {0x90, 0x0090}, {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0},  {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.character) << int(c.byte);
        EXPECT_EQ(UnicodeToCp1252(c.character), c.byte) << int(c.byte);
    }
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(b)), b) << byte;
    }
}

TEST(CodePage1252Test, KnowsItsUndefinedBytesAndMissingCharacters) {
    std::vector<int> undefined;
    for (int byte = 0; byte < 256; ++byte)
        if (IsUndefinedInCp1252(static_cast<unsigned char>(byte))) undefined.push_back(byte);
    EXPECT_EQ(undefined, (std::vector<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
    for (char32_t missing : {char32_t{0x80}, char32_t{0x9F}, char32_t{0x0100}, char32_t{0x0142}, char32_t{0x1F600}})
        EXPECT_FALSE(UnicodeToCp1252(missing).has_value()) << std::hex << unsigned(missing);
}

}  // namespace
}  // namespace vb::foundation
