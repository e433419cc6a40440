// Decoding of the single-byte code pages RTF files name with \ansicpg and
// \fcharset. Only single-byte pages are known; multi-byte Asian pages are not
// supported and their bytes decode as Windows-1252.
#pragma once

namespace vb::editing::rtf {

// The Unicode character for one byte of the given Windows/DOS code page
// (1250-1254, 1257, 437, 850; any other page reads as 1252).
char16_t decodeByte(int codePage, unsigned char byte);

// The code page of an RTF \fcharset value, or 0 when the font's text follows
// the document's code page (and for the symbol charset 2).
int codePageForCharset(int charset);

}  // namespace vb::editing::rtf
