// How user text is stored in career fields: reserved characters ("^"
// starts a sub-field, "§" delimits field commands) are dropped, the
// characters of the format and design languages are replaced by control
// characters, and multi-line texts keep CR LF. ReadFieldText turns a
// stored value back into what the user typed.
// TODO(isis-mst, document): use GIsis::EscapeIsisChars / EscapeDesignChars
// once they are on main.
#pragma once

#include <string>
#include <string_view>

namespace vb::career {

// Removes every "^" and "§".
std::string StripReservedChars(std::string_view text);
// Format-language characters  # < > ' | "  to codes 30 29 28 27 26 25 and back.
std::string EscapeIsisChars(std::string_view text);
std::string UnescapeIsisChars(std::string_view text);
// Design-language characters  ( ) =  to codes 20 19 18 and back.
std::string EscapeDesignChars(std::string_view text);
std::string UnescapeDesignChars(std::string_view text);

// Trimmed, stripped of reserved characters, line breaks as CR LF, escaped.
std::string PrepareFieldText(std::string_view text);
// Both escapes undone.
std::string ReadFieldText(std::string_view stored);

}  // namespace vb::career
