// Conversion between UTF-8 (the program's text) and Windows code page 1252
// (the text of legacy databases). Used by a Space opened as a legacy
// database: records are converted as they are read and written.
#pragma once

#include "foundation/result.h"

#include <string>
#include <string_view>

namespace vb::isis {

// Every byte has a meaning; the five bytes 1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) become the C1 controls of the same number.
std::string cp1252ToUtf8(std::string_view bytes);

// Fails when the text holds a character 1252 lacks. A byte that is not
// valid UTF-8 stands for the Latin-1 character of its value.
Result<std::string> utf8ToCp1252(std::string_view text);

}  // namespace vb::isis
