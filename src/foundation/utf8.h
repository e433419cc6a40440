// Small UTF-8 helpers for the text types: stepping through code points and
// the case rules the program needs (case-insensitive comparison of names and
// keys, "has no lower-case letter"). Case mapping covers Latin (Basic,
// Latin-1, Extended-A), Greek and Cyrillic letters, the alphabets the
// program's users write names in; other characters compare as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vb::foundation {

// The code point that starts at text[pos]; pos moves past it. A byte that
// does not start a valid sequence (a stray byte, a cut or overlong
// sequence, a surrogate, a value past U+10FFFF) is taken as one code point
// of its own value, so pos moves by one exactly when text[pos] is ASCII or
// not valid UTF-8.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// The UTF-8 bytes of one code point.
void AppendCodePoint(std::string& out, char32_t c);

char32_t ToLowerChar(char32_t c);
bool IsLowerLetter(char32_t c);

// Code-point-wise comparison ignoring case: negative, 0 or positive.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Number of code points.
std::size_t CodePointCount(std::string_view text);

}  // namespace vb::foundation
