// What to show for the fonts of Windows documents on a system that may not
// have them: the metric-compatible free font that stands in for a Windows font
// name, and the Unicode character that a Symbol, Wingdings or Webdings glyph
// stands for. The document keeps the original font names (so a saved file
// names the fonts its author chose); the substitution only affects display.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb::editing::rtf {

enum class SymbolFont { None, Symbol, Wingdings, Webdings };

// Which of the three symbol fonts a font name is (case-insensitive).
SymbolFont symbolFontOf(std::string_view fontName);

// The Unicode character for a glyph code of a symbol font. Codes may come as
// a byte (0x20-0xFF) or in the private-use form Word writes (U+F020-U+F0FF).
// Codes without a known equivalent are returned unchanged.
char32_t mapSymbolChar(SymbolFont font, char32_t code);

// The glyph code (0x20-0xFF) of a symbol font that mapSymbolChar turns into
// this character, or 0 when there is none; writers use it so that the file
// names the glyph as the font's own users expect.
unsigned char symbolCodeOf(SymbolFont font, char32_t character);

// The fallback table: Windows font name -> the free font shown in its place.
// Arial, Times New Roman and Courier New map to the metric-compatible
// Liberation fonts; the symbol fonts map to DejaVu Sans, which holds the
// Unicode characters mapSymbolChar produces.
const std::vector<std::pair<std::string, std::string>>& fontSubstitutions();

}  // namespace vb::editing::rtf
