// Word wrap for label text, independent of how text is measured: a line
// takes characters while its width stays within the limit; the character
// that would pass it breaks the line after its last blank (or, in a line
// without a blank, before that character). Lines are trimmed. Line breaks
// already in the text (CR, LF or CR LF) are kept. An empty text has no line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::printing {

// The printed width of a text, in the caller's unit.
using TextWidth = std::function<double(std::string_view)>;

std::vector<std::string> WrapLines(std::string_view text, double width, const TextWidth& measure);
// The same lines joined with CR.
std::string Wrap(std::string_view text, double width, const TextWidth& measure);

}  // namespace vb::printing
