// Glyphs of the symbol fonts as Unicode characters. Designs and style sheets
// draw icons and bullets with Symbol (\f7), Webdings (\f12) and Wingdings
// (\f13), whose glyphs sit on ordinary letter codes ("l" is Wingdings' black
// circle, \'81 its circled one). A reader without those Windows fonts shows
// the letters or some other picture instead, so the writer puts every such
// glyph out as its Unicode character in the Unicode symbol font (\f18), which
// every word processor can show through its own font fallback; our editor
// reads it back as the same character.
#pragma once

#include <string>
#include <string_view>

namespace vb::document {

// The RTF of one paragraph (starting at its \pard\plain, so the default font
// \f0 is in force) with every character written in a symbol font replaced by
// "{\f18\uN}". Control words, groups and text in other fonts stay as they are.
std::string unicodeSymbolGlyphs(std::string_view paragraphRtf);

}  // namespace vb::document
