// The character table keys are made with: which bytes are word characters
// and how bytes upper-case. It is the default CDS/ISIS table, built on code
// page 437: a–z and the CP437 accented letters (0x80–0x9A, 0xA0–0xA5) fold to
// plain capitals; every other byte — Windows-1252 letters and UTF-8 bytes
// included — stays as it is. Digits are not word characters.
#pragma once

#include <string>
#include <string_view>

namespace vb::isis {

unsigned char isisUpper(unsigned char byte);
std::string isisUpperCase(std::string_view text);
bool isIsisWordCharacter(unsigned char byte);

}  // namespace vb::isis
