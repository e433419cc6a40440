// The control words the RTF parser acts on, each named by what it does;
// several spellings may share a meaning (\li and \lin). The parser looks a
// word up once and then dispatches on its keyword, so each word it knows is
// listed in one place.
#pragma once

#include <string_view>

namespace vb::editing::rtf {

enum class Keyword : unsigned char {
    Unknown,  // a word the parser ignores
    // the document
    Rtf,
    Binary,
    Unicode,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    // destinations
    FontTable,
    ColorTable,
    StyleSheet,
    Picture,
    Field,
    FieldInstruction,
    FieldResult,
    ShapePicture,  // known under \*, its content read as usual
    SkippedDestination,  // a group whose content is never shown
    // font, colour and style tables
    Font,
    FontCharset,
    Red,
    Green,
    Blue,
    ParagraphStyle,
    SectionStyle,  // style numbers that only matter in the style sheet
    TableStyle,
    CharacterStyle,
    // character formatting
    Plain,
    FontSize,
    Bold,
    Italic,
    Strike,
    UnderlineNone,
    Underline,
    Hidden,
    Foreground,
    Background,
    Superscript,
    Subscript,
    NoSuperSub,
    Up,
    Down,
    Caps,
    SmallCaps,
    // paragraph formatting
    ParagraphDefaults,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Justify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    PageBreakBefore,
    InTable,
    TableLevel,
    TabCenter,
    TabRight,
    TabDecimal,
    TabPosition,
    // table rows and cells
    RowDefaults,
    RowLeft,
    CellGap,
    CellPadding,
    CellShading,
    MergesRight,
    MergedFromLeft,
    MergesDown,
    MergedFromAbove,
    CellBorderTop,
    CellBorderLeft,
    CellBorderBottom,
    CellBorderRight,
    UnkeptBorder,  // row and paragraph borders, which are not kept
    BorderWidth,
    BorderColour,
    NoBorder,
    BorderStyle,  // \brdrs, \brdrdb, ...: the border exists
    CellEdge,
    // pictures
    Png,
    Jpeg,
    OtherPicture,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    // page
    PageWidth,
    PageHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    // body
    ParagraphEnd,
    SectionEnd,
    CellEnd,
    NestedCellEnd,
    RowEnd,
    PageBreak,
    Character,  // a word that stands for one character (\emdash, \tab, ...)
};

struct KeywordInfo {
    Keyword keyword = Keyword::Unknown;
    char32_t character = 0;  // Keyword::Character
};

// What `word` means. Row borders (\trbrdr...) and border styles (\brdr...)
// are whole families, recognised by their prefix.
KeywordInfo lookupKeyword(std::string_view word);

}  // namespace vb::editing::rtf
