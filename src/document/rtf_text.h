// Text that goes into RTF. The document model keeps its texts as UTF-8 and
// paragraph texts may carry RTF control words of their own, so two things
// are needed:
//  - escapeRtfText for user text before it is put into a paragraph: "\",
//    "{" and "}" become "\\", "\{" and "\}", so no user text can change the
//    structure of the document;
//  - appendRtfUnicode when the RTF is written: every character outside ASCII
//    becomes "\uN " (N the signed 16-bit UTF-16 unit, as "\uc0" in the header
//    declares: no substitute character follows), so the output is plain
//    ASCII and no character is lost. Bytes that are not valid UTF-8 are read
//    as code page 1252, the encoding of legacy data.
#pragma once

#include <string>
#include <string_view>

namespace vb::document {

std::string escapeRtfText(std::string_view userText);

// Appends text to out with every non-ASCII character written as "\uN ".
void appendRtfUnicode(std::string& out, std::string_view text);

}  // namespace vb::document
