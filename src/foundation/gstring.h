// Small operations on texts that cross into fixed-size byte buffers and
// NUL-terminated stored values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vb::foundation::GString {

// The text up to its first NUL; the whole text when it holds none.
std::string CutAtNul(std::string_view text);
std::string AppendNul(std::string_view text);
// The text without its last character (code point); empty stays empty.
std::string DropLast(std::string_view text);

// Copies the text's bytes into bytes: an empty array becomes the text's
// bytes; a sized array receives that many bytes, padded with NULs.
void CopyToBytes(std::string_view text, std::vector<std::uint8_t>& bytes);

// True when the text holds no lower-case letter (words in capitals).
bool HasNoLowerCase(std::string_view text);

}  // namespace vb::foundation::GString
