#include "foundation/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::foundation {
namespace {

TEST(Utf8Test, DecodesValidSequencesAndTakesAnyOtherByteAlone) {
    struct Case {
        std::string text;
        std::vector<char32_t> codePoints;
    };
    const std::vector<Case> cases = {
        {"a\xC3\xA9", {U'a', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"\xE9t\xE9", {0xE9, U't', 0xE9}},            // code page 1252 text
        {"\xC3", {0xC3}},                             // cut short
        {"\xE2\x82", {0xE2, 0x82}},                   // cut short
        {"\xC0\xAF", {0xC0, 0xAF}},                   // overlong "/"
        {"\xE0\x80\xAF", {0xE0, 0x80, 0xAF}},         // overlong "/"
        {"\xF0\x82\x82\xAC", {0xF0, 0x82, 0x82, 0xAC}},  // overlong euro sign
        {"\xED\xA0\x80", {0xED, 0xA0, 0x80}},         // a surrogate
        {"\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", {0xF8, 0x88, 0x80, 0x80, 0x80}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        for (std::size_t pos = 0; pos < c.text.size();) decoded.push_back(NextCodePoint(c.text, pos));
        EXPECT_EQ(decoded, c.codePoints) << c.text;
    }
}

TEST(Utf8Test, EncodesEveryLengthAndDecodesItBack) {
    for (char32_t c : {char32_t{0x24}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFD},
                       char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string bytes;
        AppendCodePoint(bytes, c);
        EXPECT_EQ(bytes.size(), c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u);
        std::size_t pos = 0;
        EXPECT_EQ(NextCodePoint(bytes, pos), c);
        EXPECT_EQ(pos, bytes.size());
    }
}

}  // namespace
}  // namespace vb::foundation
