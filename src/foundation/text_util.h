// The text primitives every subsystem uses on stored texts: trimming,
// replacing, ISIS sub-field access ("^" + one code character + value up to
// the next "^"), splitting at a separator and removing HTML tags. Texts are
// UTF-8; sub-field codes are single ASCII characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::foundation {

// Blanks are spaces, tabs, carriage returns and line feeds.
std::string TrimEx(std::string_view text);
std::string LTrimEx(std::string_view text);
std::string RTrimEx(std::string_view text);

// Every non-overlapping occurrence of find, left to right, replaced; the
// replacement is not scanned again. An empty find changes nothing.
std::string ReplaceString(std::string_view text, std::string_view find, std::string_view replacement);

// The value of the first sub-field with that code (exact case), empty when absent.
std::string GetSubField(std::string_view text, char code);

// True when the text holds at least one sub-field ("^" followed by a code).
bool IsIsisFormated(std::string_view text);

// True when every sub-field value is empty (text before the first "^"
// counts as a value too, so a plain non-empty text is not "all empty").
bool AllSubFieldsEmpty(std::string_view text);

// The pieces between occurrences of separator, in order. An empty text
// gives no pieces; an empty separator gives the whole text as one piece.
std::vector<std::string> Parse(std::string_view text, std::string_view separator);

// The text without its HTML tags ("<" up to the next ">"); a "<" that is
// never closed is kept as text.
std::string RemoveHtmlMarkup(std::string_view text);

}  // namespace vb::foundation
