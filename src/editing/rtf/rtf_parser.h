// The RTF reader's core: interprets the token stream (groups, destinations,
// font/colour/style tables, character and paragraph state, tables, fields,
// pictures, code pages, \uN with \ucN skipping) and hands the document to an
// RtfSink as a flat sequence of resolved events. It knows nothing of any
// document model; the Qt document builder is one sink, tests and the fuzzer
// use others. Damaged input never fails: unbalanced braces, truncation, huge
// numbers and deep nesting give a best-effort event stream. Text inside a
// table row is held back until the row's \row so that the sink receives the
// row definition (cell boundaries, shading, borders) before the cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::editing::rtf {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

enum class Alignment { Left, Center, Right, Justify };
enum class VerticalPosition { Normal, Superscript, Subscript };
enum class Capitals { Normal, All, Small };

// Character formatting of a run, with table references resolved.
struct RunFormat {
    std::string fontName;            // empty: the document's default font
    int fontSizeHalfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    VerticalPosition position = VerticalPosition::Normal;
    Capitals capitals = Capitals::Normal;
    std::optional<Rgb> foreground;   // none: automatic colour
    std::optional<Rgb> background;   // \cb, \chcbpat or \highlight
    std::string styleName;           // the \cs character style, if any
    bool operator==(const RunFormat&) const = default;
};

struct TabStop {
    int positionTwips = 0;
    enum class Kind { Left, Center, Right, Decimal } kind = Kind::Left;
    bool operator==(const TabStop&) const = default;
};

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndentTwips = 0, rightIndentTwips = 0, firstLineIndentTwips = 0;
    int spaceBeforeTwips = 0, spaceAfterTwips = 0;
    std::vector<TabStop> tabs;
    bool pageBreakBefore = false;
    std::string styleName;           // the \s paragraph style, if any
    std::optional<RunFormat> mark;   // character format at the paragraph's end, unless plain
                                     // (it sizes an empty line)
    bool operator==(const ParagraphFormat&) const = default;
};

struct Border {
    int widthTwips = 0;              // 0: no border
    std::optional<Rgb> color;
    bool operator==(const Border&) const = default;
};

struct CellFormat {
    int rightEdgeTwips = 0;          // \cellx, measured from the page's left margin
    std::optional<Rgb> shading;      // \clcbpat
    Border top, left, bottom, right;
    bool mergesRight = false;        // \clmgf: first of horizontally merged cells
    bool mergedFromLeft = false;     // \clmrg
    bool mergesDown = false;         // \clvmgf: first of vertically merged cells
    bool mergedFromAbove = false;    // \clvmrg
    bool operator==(const CellFormat&) const = default;
};

struct RowFormat {
    int leftEdgeTwips = 0;           // \trleft
    int cellGapTwips = 0;            // \trgaph: half the space between cells
    std::vector<CellFormat> cells;
};

struct PageSetup {
    int widthTwips = 12240, heightTwips = 15840;
    int leftMarginTwips = 1800, rightMarginTwips = 1800, topMarginTwips = 1440, bottomMarginTwips = 1440;
    bool operator==(const PageSetup&) const = default;
};

struct Picture {
    enum class Type { Png, Jpeg, Other } type = Type::Other;
    std::string bytes;
    int widthPixels = 0, heightPixels = 0;   // \picw \pich
    int goalWidthTwips = 0, goalHeightTwips = 0;
    int scaleXPercent = 100, scaleYPercent = 100;
};

// Receives the document in reading order. Text comes in UTF-16 with tabs as
// U+0009 and \line as U+2028. Inside a row, paragraphs end with either
// paragraphEnd or, for the last one of a cell, cellEnd.
class RtfSink {
public:
    virtual ~RtfSink() = default;
    virtual void text(std::u16string_view text, const RunFormat& format) = 0;
    virtual void paragraphEnd(const ParagraphFormat& format) = 0;
    virtual void picture(const Picture& picture, const RunFormat& format) = 0;
    virtual void fieldBegin(std::string_view instruction) = 0;
    virtual void fieldEnd() = 0;
    virtual void rowBegin(const RowFormat& row) = 0;
    virtual void cellEnd(const ParagraphFormat& format) = 0;
    virtual void rowEnd() = 0;
    // Called once at the end (page set-up may come anywhere in the file).
    virtual void pageSetup(const PageSetup& setup) = 0;
    // Called once at the end, before pageSetup: the font (\deff) and size
    // that text without a font or size of its own has, empty lines included.
    virtual void defaultFont(std::string_view /*fontName*/, int /*sizeHalfPoints*/) {}
};

// Limits that keep damaged or hostile input cheap.
struct RtfLimits {
    static constexpr int kMaxGroupDepth = 256;
    static constexpr int kMaxFieldDepth = 16;
    static constexpr int kMaxCellsPerRow = 64;
};

// Reads RTF bytes into the sink. Returns false (and sends nothing) when the
// bytes are not RTF at all (no "{\rtf" at the start, leading white space
// allowed); every RTF input, however damaged, returns true.
bool parseRtf(std::string_view bytes, RtfSink& sink);

}  // namespace vb::editing::rtf
