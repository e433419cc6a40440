// The Qt-free RTF parser: what its events say for the constructs of real
// files, and that damaged input ends in a best-effort stream, never a crash.
#include "editing/rtf/rtf_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::editing::rtf {
namespace {

// Records events as a readable log: text as-is, "¶" paragraph end,
// "|" cell end, "[row N]" / "[/row]", "<field INSTR>" / "</field>", "#pic".
class LogSink : public RtfSink {
public:
    // Every event appends to this log, so one string shows the order of text, paragraph ends,
    // cells, rows and fields.
    std::u16string log;
    // One entry per text event, so runs[i] is the format of the i-th piece of text in arrival
    // order.
    std::vector<RunFormat> runs;
    // Filled by both paragraphEnd and cellEnd, so the paragraph that a \cell closes is counted
    // here too.
    std::vector<ParagraphFormat> paragraphs;
    std::vector<RowFormat> rows;
    std::vector<Picture> pictures;
    PageSetup page;

    void text(std::u16string_view t, const RunFormat& f) override {
        log += t;
        runs.push_back(f);
    }
    void paragraphEnd(const ParagraphFormat& f) override {
        log += u"¶";
        paragraphs.push_back(f);
    }
    void picture(const Picture& p, const RunFormat&) override {
        log += u"#pic";
        pictures.push_back(p);
    }
    void fieldBegin(std::string_view instruction) override {
        // The instruction's chars are widened one at a time into char16_t, so it reads correctly
        // only for ASCII instructions.
        log += u"<field " + std::u16string(instruction.begin(), instruction.end()) + u">";
    }
    void fieldEnd() override { log += u"</field>"; }
    void rowBegin(const RowFormat& row) override {
        // The cell count is written as one character, u'0' plus the size, so it reads as a digit
        // only for 0 to 9 cells.
        log += u"[row " + std::u16string(1, static_cast<char16_t>(u'0' + row.cells.size())) + u"]";
        rows.push_back(row);
    }
    void cellEnd(const ParagraphFormat& f) override {
        log += u"|";
        paragraphs.push_back(f);
    }
    void rowEnd() override { log += u"[/row]"; }
    // Only the last page setup reported is kept.
    void pageSetup(const PageSetup& p) override { page = p; }
};

// Every call also checks that parseRtf accepts the input. The sink is copied out only on request:
// tests that need formats pass a LogSink, and tests that need order read the returned log.
std::u16string parse(const std::string& rtf, LogSink* out = nullptr) {
    LogSink sink;
    EXPECT_TRUE(parseRtf(rtf, sink));
    if (out) *out = sink;
    return sink.log;
}

struct TextCase {
    const char* name;
    std::string rtf;
    std::u16string expected;
};

TEST(RtfParser, TextDecoding) {
    // \fcharset2 marks f1 as a symbol font and \fcharset204 marks f3 as Cyrillic. f2 has no
    // charset word, yet the cases below expect Wingdings mappings for it.
    const std::string fonts = "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2 Wingdings;}{\\f3\\fcharset204 Arial Cyr;}}";
    const std::vector<TextCase> cases = {
        {"default code page 1252", "{\\rtf1\\ansi Caf\\'e9 \\'80}", u"Café €¶"},
        {"ansicpg 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", u"Аб¶"},
        {"font charset decides", "{\\rtf1" + fonts + "\\f3 \\'c0}", u"А¶"},
        {"\\u skips one fallback char", "{\\rtf1 \\u8364?x}", u"€x¶"},
        {"\\uc2 skips two", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", u"€x¶"},
        {"\\uc0 skips none", "{\\rtf1\\uc0 \\u8364 x}", u"€x¶"},
        {"negative \\u", "{\\rtf1 \\u-4064?}", u"\uF020¶"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", u"\U0001F600¶"},
        {"unknown starred destination skipped", "{\\rtf1 {\\*\\unknown hidden {nested}}shown}", u"shown¶"},
        {"known non-starred skipped", "{\\rtf1 {\\info{\\title T}}{\\header H}body}", u"body¶"},
        {"escapes and specials", "{\\rtf1 a\\{b\\}c\\\\d\\tab e\\line f\\~g\\emdash}", u"a{b}c\\d\te\u2028f\u00A0g\u2014¶"},
        {"hidden text dropped", "{\\rtf1 a{\\v secret}b}", u"ab¶"},
        {"symbol font byte", "{\\rtf1" + fonts + "{\\f1 \\'b7}}", u"\u2022¶"},
        {"symbol font private use", "{\\rtf1" + fonts + "{\\f1 \\u61623?}}", u"\u2022¶"},
        {"wingdings four diamonds", "{\\rtf1" + fonts + "{\\f2 v}}", u"\u2756¶"},
        {"wingdings circled digits", "{\\rtf1" + fonts + "{\\f2 \\'80\\'81\\'8c}}", u"\u24EA\u2460\u2776¶"},
        {"\\par and \\page", "{\\rtf1 one\\par two\\page three\\par}", u"one¶two¶three¶"},
    };
    // The case name is streamed into a failure message, so it shows which input went wrong.
    for (const TextCase& c : cases) EXPECT_EQ(parse(c.rtf), c.expected) << c.name;
}

TEST(RtfParser, CharacterAndParagraphFormatting) {
    LogSink sink;
    // Colour-table entry 0 is the empty default before the first ';', so \cf1 picks red and
    // \highlight2 picks blue. \tqr sets the kind of the following \tx, which gives one right tab
    // at 5000.
    parse("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
          "\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\tqr\\tx5000 {\\f1\\fs28\\b\\i\\ul\\strike\\cf1\\highlight2 A}"
          "\\plain B\\par}",
          &sink);
    // Two runs arrive: "A" inside the group and "B". The space after \plain is a delimiter, not
    // text.
    ASSERT_EQ(sink.runs.size(), 2u);
    const RunFormat& a = sink.runs[0];
    EXPECT_EQ(a.fontName, "Arial");
    EXPECT_EQ(a.fontSizeHalfPoints, 28);
    EXPECT_TRUE(a.bold && a.italic && a.underline && a.strike);
    EXPECT_EQ(a.foreground, (Rgb{255, 0, 0}));
    EXPECT_EQ(a.background, (Rgb{0, 0, 255}));
    // Leaving the group drops A's formats, and \plain resets to the defaults, whose font is f0. So
    // B is Times New Roman and not bold.
    EXPECT_EQ(sink.runs[1].fontName, "Times New Roman");
    EXPECT_FALSE(sink.runs[1].bold);
    ASSERT_EQ(sink.paragraphs.size(), 1u);
    const ParagraphFormat& p = sink.paragraphs[0];
    EXPECT_EQ(p.alignment, Alignment::Center);
    EXPECT_EQ(p.leftIndentTwips, 720);
    EXPECT_EQ(p.rightIndentTwips, 360);
    EXPECT_EQ(p.firstLineIndentTwips, -360);
    EXPECT_EQ(p.spaceBeforeTwips, 120);
    EXPECT_EQ(p.spaceAfterTwips, 240);
    ASSERT_EQ(p.tabs.size(), 1u);
    EXPECT_EQ(p.tabs[0], (TabStop{5000, TabStop::Kind::Right}));
}

TEST(RtfParser, StyleSheetAppliesAndNames) {
    LogSink sink;
    // \s3 in the body brings in the stylesheet entry's alignment, bold and size, plus its name.
    // \cs7 brings in the character style's italic and its name.
    parse("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s3\\qc\\b\\fs32 Heading 3;}{\\*\\cs7\\i Emphasis;}}"
          "\\pard\\s3 Title\\par\\pard\\s0 {\\cs7 word}\\par}",
          &sink);
    ASSERT_EQ(sink.paragraphs.size(), 2u);
    EXPECT_EQ(sink.paragraphs[0].styleName, "Heading 3");
    EXPECT_EQ(sink.paragraphs[0].alignment, Alignment::Center);
    // runs[0] is "Title". "word" is runs[1], because the space after \s0 is only a delimiter.
    EXPECT_TRUE(sink.runs[0].bold);
    EXPECT_EQ(sink.runs[0].fontSizeHalfPoints, 32);
    EXPECT_EQ(sink.runs[1].styleName, "Emphasis");
    EXPECT_TRUE(sink.runs[1].italic);
}

TEST(RtfParser, TablesArriveRowByRowWithTheirDefinition) {
    LogSink sink;
    // The second row puts its definition after the cells, as some writers do.
    const std::u16string log = parse(
        "{\\rtf1{\\colortbl;\\red255\\green204\\blue0;}"
        "\\trowd\\trgaph108\\clcbpat1\\clbrdrt\\brdrs\\brdrw15\\cellx2000\\cellx5000"
        "\\pard\\intbl A\\cell B1\\par B2\\cell\\row"
        "\\pard\\intbl C\\cell D\\cell\\trowd\\cellx3000\\cellx6000\\row"
        "\\pard after\\par}",
        &sink);
    // rowBegin comes before the cells even for the second row, whose \trowd follows its cells, so
    // a row is reported only once \row arrives. A \par inside a cell gives ¶ and \cell gives |.
    EXPECT_EQ(log, u"[row 2]A|B1¶B2|[/row][row 2]C|D|[/row]after¶");
    ASSERT_EQ(sink.rows.size(), 2u);
    // \clcbpat1 picks colour entry 1 for the shading, and \clbrdrt with \brdrw15 sets the first
    // cell's top border.
    EXPECT_EQ(sink.rows[0].cells[0].shading, (Rgb{255, 204, 0}));
    EXPECT_EQ(sink.rows[0].cells[0].top.widthTwips, 15);
    EXPECT_EQ(sink.rows[0].cells[1].rightEdgeTwips, 5000);
    // The second row's right edges come from the definition placed after its cells.
    EXPECT_EQ(sink.rows[1].cells[1].rightEdgeTwips, 6000);
}

TEST(RtfParser, BorderWordsReachOnlyTheCellBorderTheyFollow) {
    // Border styles (\brdrs, \brdrdb, ...) and row borders (\trbrdr...) are
    // known by their prefix; row and paragraph border words end a cell border.
    LogSink sink;
    parse("{\\rtf1\\trowd\\trbrdrt\\brdrs\\brdrw30"
          "\\clbrdrl\\brdrdb\\cellx1000"
          "\\clbrdrt\\brdrs\\brdrw20\\brdrb\\brdrw40\\cellx2000"
          "\\clbrdrr\\brdrs\\brdrw25\\brdrnone\\cellx3000"
          "\\clbrdrb\\brdrs\\trbrdrl\\brdrw50\\cellx4000"
          "\\pard\\intbl a\\cell b\\cell c\\cell d\\cell\\row}",
          &sink);
    ASSERT_EQ(sink.rows.size(), 1u);
    const std::vector<CellFormat>& cells = sink.rows[0].cells;
    ASSERT_EQ(cells.size(), 4u);
    // \brdrdb with no \brdrw still yields width 10. The \trbrdrt width of 30 belongs to the row
    // and reaches no cell, so cell 0's top stays 0.
    EXPECT_EQ(cells[0].left.widthTwips, 10);
    EXPECT_EQ(cells[0].top.widthTwips, 0);
    EXPECT_EQ(cells[1].top.widthTwips, 20);
    // \brdrb is a paragraph border word. It ends the cell's top border, so the \brdrw40 after it
    // sets nothing.
    EXPECT_EQ(cells[1].bottom.widthTwips, 0);
    // \brdrnone after the width clears the right border back to 0.
    EXPECT_EQ(cells[2].right.widthTwips, 0);
    // \trbrdrl ends the bottom border before \brdrw50, leaving the width 10 that a style alone
    // gives.
    EXPECT_EQ(cells[3].bottom.widthTwips, 10);
}

TEST(RtfParser, FieldsPicturesAndPageSetup) {
    LogSink sink;
    const std::u16string log = parse(
        "{\\rtf1\\paperw11906\\paperh16838\\margl1134\\margr567\\margt850\\margb851 "
        "{\\field{\\*\\fldinst {HYPERLINK \"http://x.org/\"}}{\\fldrslt {\\ul link}}} "
        "{\\field{\\*\\fldinst VBFIELD 4}{\\fldrslt [@company_name]}}"
        "{\\field{\\*\\fldinst PAGE}}"
        "{\\*\\shppict{\\pict\\pngblip\\picw2\\pich3\\picwgoal600\\pichgoal900 89504e47 0d0a}}"
        "{\\nonshppict{\\pict\\wmetafile8 0102}}\\par}",
        &sink);
    // Each instruction comes from the \*\fldinst group, even when nested, and the \fldrslt content
    // arrives between the markers. The PAGE field has no result and leaves no events. Only the
    // \shppict picture is reported; the \nonshppict one is skipped.
    EXPECT_EQ(log, u"<field HYPERLINK \"http://x.org/\">link</field> <field VBFIELD 4>[@company_name]</field>#pic¶");
    ASSERT_EQ(sink.pictures.size(), 1u);
    EXPECT_EQ(sink.pictures[0].type, Picture::Type::Png);
    // Hex digits become bytes two at a time, and the space between pairs is ignored, giving six
    // bytes.
    EXPECT_EQ(sink.pictures[0].bytes, std::string("\x89PNG\r\n"));
    EXPECT_EQ(sink.pictures[0].goalWidthTwips, 600);
    // The fields run paper width, paper height, then left, right, top and bottom margins.
    EXPECT_EQ(sink.page, (PageSetup{11906, 16838, 1134, 567, 850, 851}));
}

TEST(RtfParser, DamagedInputGivesBestEffort) {
    // parseRtf returns false for this input without an RTF header. The temporary sink lives until
    // the end of the full expression.
    EXPECT_FALSE(parseRtf("plain text, not RTF", *std::make_unique<LogSink>()));
    const std::vector<TextCase> cases = {
        {"truncated", "{\\rtf1 Hello {\\b wor", u"Hello wor¶"},
        {"extra closing braces", "{\\rtf1 a}}}} b}", u"a b¶"},
        {"huge numbers", "{\\rtf1\\fs99999999999999 \\li-99999999999 \\u99999999999?x}", u"\uFFFFx¶"},
        {"backslash at end", "{\\rtf1 abc\\", u"abc¶"},
        {"lone hex escape", "{\\rtf1 a\\'zz}", u"azz¶"},
        {"binary skipped inside unknown group", "{\\rtf1 {\\*\\x \\bin4 {{{{}ok}", u"ok¶"},
        {"row without \\row", "{\\rtf1\\trowd\\cellx100\\intbl A\\cell", u"[row 1]A|[/row]"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(parse(c.rtf), c.expected) << c.name;

    // 200000 nested groups, each with \b. The expected log is empty, with no final paragraph end
    // either.
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i) deep += "{\\b ";
    deep += "deep";
    EXPECT_EQ(parse(deep), u"");  // content below the depth limit is dropped
    std::string wide = "{\\rtf1\\trowd";
    // 5000 \cellx words with rising right edges, from 10 up to 50000.
    for (int i = 0; i < 5000; ++i) wide += "\\cellx" + std::to_string(i * 10 + 10);
    wide += "\\intbl x\\cell\\row}";
    LogSink sink;
    parse(wide, &sink);
    ASSERT_EQ(sink.rows.size(), 1u);
    // The row is cut to RtfLimits::kMaxCellsPerRow cells instead of 5000. Only the row format is
    // checked here.
    EXPECT_EQ(sink.rows[0].cells.size(), static_cast<std::size_t>(RtfLimits::kMaxCellsPerRow));
}

}  // namespace
}  // namespace vb::editing::rtf
