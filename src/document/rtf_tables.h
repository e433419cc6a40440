// The fixed tables every document, style sheet and design shares: the 18
// fonts (\f0..\f17) and, after them, the font the writer shows the glyphs of
// the three symbol fonts in as Unicode characters (\f18), the 57 colours (\cf1..\cf57, \clcbpat1..57; 0 is the
// automatic colour), which colours count as dark backgrounds, and the names
// designs and style sheets use for colours, borders and alignments. The
// numbers are a contract with every design and style sheet: never renumber.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vb::document {

struct RtfFont {
    std::string_view key;    // the name the font table is keyed by
    std::string_view entry;  // its font-table entry
};

inline constexpr std::array<RtfFont, 19> kRtfFonts = {{
    {"Arial", "{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}"},
    {"Book Antiqua", "{\\f1\\froman\\fcharset0\\fprq2 Book Antiqua;}"},
    {"Bookman Old Style", "{\\f2\\froman\\fcharset0\\fprq2 Bookman Old Style;}"},
    {"Courier New", "{\\f3\\fmodern\\fcharset0\\fprq1 Courier New;}"},
    {"Garamond", "{\\f4\\froman\\fcharset0\\fprq2 Garamond;}"},
    {"Georgia", "{\\f5\\froman\\fcharset0\\fprq2 Georgia;}"},
    {"Lucida Sans", "{\\f6\\fswiss\\fcharset0\\fprq2 Lucida Sans;}"},
    {"Symbol", "{\\f7\\froman\\fcharset2\\fprq2 Symbol;}"},
    {"Tahoma", "{\\f8\\fswiss\\fcharset0\\fprq2 Tahoma;}"},
    {"Times New Roman", "{\\f9\\froman\\fcharset0\\fprq2 Times New Roman;}"},
    {"Trebuchet", "{\\f10\\fswiss\\fcharset0\\fprq2 Trebuchet MS;}"},
    {"Verdana", "{\\f11\\fswiss\\fcharset0\\fprq2 Verdana;}"},
    {"Webdings", "{\\f12\\froman\\fcharset2\\fprq2 Webdings;}"},
    {"Wingdings", "{\\f13\\fdecor\\fcharset2\\fprq2 Wingdings;}"},
    {"Arial Black", "{\\f14\\fswiss\\fcharset0\\fprq2 Arial Black;}"},
    {"Impact", "{\\f15\\fswiss\\fcharset0\\fprq2 Impact;}"},
    {"Comic Sans MS", "{\\f16\\fscript\\fcharset0\\fprq2 Comic Sans MS;}"},
    {"Century Gothic", "{\\f17\\fswiss\\fcharset0\\fprq2 Century Gothic;}"},
    {"Segoe UI Symbol", "{\\f18\\fnil\\fcharset0\\fprq2 Segoe UI Symbol;}"},
}};

// Font numbers of the symbol fonts and of the Unicode font that stands in for them.
inline constexpr int kSymbolFontNumber = 7;
inline constexpr int kWebdingsFontNumber = 12;
inline constexpr int kWingdingsFontNumber = 13;
inline constexpr int kUnicodeSymbolFontNumber = 18;

struct RtfColour {
    std::string_view name;  // the colour table's key
    int red, green, blue;
};

// Colour number N is kRtfColours[N - 1].
inline constexpr std::array<RtfColour, 57> kRtfColours = {{
    {"aquamarine", 127, 255, 212}, {"bisque", 255, 228, 196}, {"black", 0, 0, 0},
    {"blue", 0, 0, 255}, {"brown", 128, 64, 47}, {"chartreuse", 127, 255, 0},
    {"cyan", 0, 255, 255}, {"dark cyan", 0, 128, 128}, {"dark gray", 90, 90, 90},
    {"dark green", 0, 128, 0}, {"dark magenta", 128, 0, 128}, {"dark red", 128, 0, 0},
    {"dark slate blue", 72, 61, 139}, {"dark yellow", 128, 128, 0}, {"deep sky blue", 0, 154, 205},
    {"gold", 255, 215, 0}, {"gray", 128, 128, 128}, {"green", 0, 255, 0},
    {"light blue", 173, 216, 230}, {"light green", 144, 238, 144}, {"light yellow", 255, 255, 224},
    {"lime green", 150, 205, 0}, {"magenta", 255, 0, 255}, {"navy blue", 0, 0, 128},
    {"olive green", 85, 107, 47}, {"orange", 255, 165, 0}, {"peach puff", 255, 218, 185},
    {"pink", 255, 157, 180}, {"purple", 160, 32, 240}, {"red", 255, 0, 0},
    {"sea green", 46, 139, 87}, {"silver", 214, 214, 214}, {"slate blue", 106, 90, 205},
    {"sky blue", 135, 206, 235}, {"turquoise", 64, 224, 208}, {"white", 255, 255, 255},
    {"yellow", 255, 255, 0}, {"brick", 102, 0, 0}, {"cork", 153, 102, 0},
    {"yellow cork", 153, 153, 0}, {"dark cork", 102, 51, 0}, {"dark silver", 158, 158, 158},
    {"gray blue", 102, 102, 153}, {"dark navy blue", 51, 0, 153}, {"light royal blue", 51, 102, 255},
    {"violet", 153, 0, 255}, {"dodger blue", 0, 102, 255}, {"sargasso green", 0, 102, 102},
    {"royal blue", 51, 51, 204}, {"light sea green", 51, 153, 153}, {"deep purple", 102, 51, 102},
    {"steel blue", 51, 102, 153}, {"asphalt", 61, 61, 69}, {"dark golden rod", 205, 149, 12},
    {"dark grass", 0, 102, 51}, {"grass", 0, 153, 51}, {"red brick", 153, 0, 0},
}};

inline constexpr int kColourWhite = 36;
inline constexpr int kDesignColourCount = 37;  // colours a design spec can name

// True for the colours on which text is written white.
bool isDarkColour(int number);

// Colour names of a design spec ("dark-gray" ...; "none" is 0): colours 1..37.
std::optional<int> designColourNumber(std::string_view name);

// Colour names of cell styles: the design names plus colours 38..57.
std::optional<int> cellStyleColourNumber(std::string_view name);

// "none" -1, "hair" 5, "thin" 10, "normal" 20, "thick" 30.
std::optional<int> borderWidth(std::string_view name);

// "none" 0, "centered" 1, "left" 2, "right" 3, "justified" 4.
std::optional<int> alignmentCode(std::string_view name);

}  // namespace vb::document
