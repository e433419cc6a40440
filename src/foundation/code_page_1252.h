// Windows code page 1252, the single-byte encoding of legacy data and the
// default of RTF files. Bytes below 0x80 are ASCII and 0xA0-0xFF are
// Latin-1; only 0x80-0x9F need a table. Five bytes there are left undefined
// by the code page (0x81 0x8D 0x8F 0x90 0x9D): Cp1252ToUnicode gives them the
// C1 control of the same number, as Windows does, so every byte has a
// character and a round trip keeps every byte.
#pragma once

#include <optional>

namespace vb::foundation {

char32_t Cp1252ToUnicode(unsigned char byte);

// True for the five bytes the code page leaves undefined.
bool IsUndefinedInCp1252(unsigned char byte);

// The byte of c, or nothing when the code page lacks c.
std::optional<unsigned char> UnicodeToCp1252(char32_t c);

}  // namespace vb::foundation
