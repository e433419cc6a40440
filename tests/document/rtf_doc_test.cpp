// The document model and its RTF: fixed tables, page format, cell widths,
// colours, character-style marks, escaping, lazy rebuilding and writing.
#include "document/rtf_doc.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/test_support.h"

namespace vb::document {
namespace {

// Every line break the writer emits is CR LF, so all expected strings are built from this.
const std::string kCrLf = "\r\n";

// Fonts in table order; each entry's position is its \fN number, which style formats such as \f10
// below refer to.
std::string expectedFontTable() {
    const std::array<const char*, 19> fonts = {
        "{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}",           "{\\f1\\froman\\fcharset0\\fprq2 Book Antiqua;}",
        "{\\f2\\froman\\fcharset0\\fprq2 Bookman Old Style;}", "{\\f3\\fmodern\\fcharset0\\fprq1 Courier New;}",
        "{\\f4\\froman\\fcharset0\\fprq2 Garamond;}",          "{\\f5\\froman\\fcharset0\\fprq2 Georgia;}",
        "{\\f6\\fswiss\\fcharset0\\fprq2 Lucida Sans;}",       "{\\f7\\froman\\fcharset2\\fprq2 Symbol;}",
        "{\\f8\\fswiss\\fcharset0\\fprq2 Tahoma;}",            "{\\f9\\froman\\fcharset0\\fprq2 Times New Roman;}",
        "{\\f10\\fswiss\\fcharset0\\fprq2 Trebuchet MS;}",     "{\\f11\\fswiss\\fcharset0\\fprq2 Verdana;}",
        "{\\f12\\froman\\fcharset2\\fprq2 Webdings;}",         "{\\f13\\fdecor\\fcharset2\\fprq2 Wingdings;}",
        "{\\f14\\fswiss\\fcharset0\\fprq2 Arial Black;}",      "{\\f15\\fswiss\\fcharset0\\fprq2 Impact;}",
        "{\\f16\\fscript\\fcharset0\\fprq2 Comic Sans MS;}",   "{\\f17\\fswiss\\fcharset0\\fprq2 Century Gothic;}",
        "{\\f18\\fnil\\fcharset0\\fprq2 Segoe UI Symbol;}"};
    // The table opens on a new line, each entry sits on its own line, and the closing brace
    // follows the last entry directly.
    std::string table = kCrLf + "{\\fonttbl";
    for (const char* font : fonts) table += kCrLf + font;
    return table + "}";
}

std::string expectedColourTable() {
    const int rgb[57][3] = {
        {127, 255, 212}, {255, 228, 196}, {0, 0, 0},       {0, 0, 255},     {128, 64, 47},   {127, 255, 0},
        {0, 255, 255},   {0, 128, 128},   {90, 90, 90},    {0, 128, 0},     {128, 0, 128},   {128, 0, 0},
        {72, 61, 139},   {128, 128, 0},   {0, 154, 205},   {255, 215, 0},   {128, 128, 128}, {0, 255, 0},
        {173, 216, 230}, {144, 238, 144}, {255, 255, 224}, {150, 205, 0},   {255, 0, 255},   {0, 0, 128},
        {85, 107, 47},   {255, 165, 0},   {255, 218, 185}, {255, 157, 180}, {160, 32, 240},  {255, 0, 0},
        {46, 139, 87},   {214, 214, 214}, {106, 90, 205},  {135, 206, 235}, {64, 224, 208},  {255, 255, 255},
        {255, 255, 0},   {102, 0, 0},     {153, 102, 0},   {153, 153, 0},   {102, 51, 0},    {158, 158, 158},
        {102, 102, 153}, {51, 0, 153},    {51, 102, 255},  {153, 0, 255},   {0, 102, 255},   {0, 102, 102},
        {51, 51, 204},   {51, 153, 153},  {102, 51, 102},  {51, 102, 153},  {61, 61, 69},    {205, 149, 12},
        {0, 102, 51},    {0, 153, 51},    {153, 0, 0}};
    // The empty entry right after \colortbl is colour 0, so the first listed triple is colour 1,
    // and \cfN and \clcbpatN in the tests index this list from there.
    std::string table = kCrLf + "{\\colortbl;";
    for (const auto& c : rgb) {
        table += kCrLf + "\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" +
                 std::to_string(c[2]) + ";";
    }
    return table + "}";
}

// Defaults: paper 12242 by 15842 twips, 1418-twip top and bottom margins, 1701-twip left and
// right, page numbers from 2; the text width is 12242 − 2 × 1701 = 8840, the figure the width
// tests use.
const std::string kDefaultFormat = kCrLf +
    "\\deftab360\\defformat\\margb1418\\margl1701\\margt1418\\margr1701\\paperw12242\\paperh15842\\pgnstart2"
    "\\widowctrl" + kCrLf;

// Every row opens this way: left-aligned, a 70-twip half gap between cells, no left indent.
const std::string kRowStart = kCrLf + "{\\intbl\\trowd\\trql\\trgaph70\\trleft0";

// A document with one row of `cells` cells.
CRtfTableRow& addRow(CRtfDoc& doc, int cells) {
    CRtfTableRow& row = *doc.TableRows().Add();
    for (int i = 0; i < cells; ++i) row.TableCells().Add();
    return row;
}

// Each cell's right boundary in twips, left to right, so whole layouts compare in one expectation.
std::vector<int> edges(const CRtfTableRow& row) {
    std::vector<int> result;
    for (const CRtfTableCell& cell : row.TableCells()) result.push_back(cell.RightEdge());
    return result;
}

// An empty document still carries the header, both tables and the page format, and its text width
// follows from the defaults.
TEST(RtfDoc, EmptyDocumentIsHeaderFontsColoursAndFormat) {
    CRtfDoc doc;
    EXPECT_EQ(doc.Contents(),
              "{\\rtf1\\ansicpg1252\\uc0\\deff0" + expectedFontTable() + expectedColourTable() + kDefaultFormat + "}");
    EXPECT_EQ(doc.TextWidth(), 8840);
}

TEST(RtfDoc, EmptyParagraphWritesOnlyItsLineBreak) {
    CRtfDoc doc;
    addRow(doc, 1).TableCells().Item(1)->Paragraphs().Add();
    // One cell spanning all 8840 twips; an empty paragraph contributes only its CR LF between the
    // cell definition and \cell.
    EXPECT_EQ(doc.Contents(), "{\\rtf1\\ansicpg1252\\uc0\\deff0" + expectedFontTable() + expectedColourTable() +
                                  kDefaultFormat + kRowStart + " \\cellx8840 " + kCrLf + kCrLf + "\\cell\\row}}");
}

TEST(RtfDoc, ParagraphsOfACellAndTheirPrefixes) {
    CRtfDoc doc;
    CRtfTableCell& cell = *addRow(doc, 1).TableCells().Item(1);
    cell.Paragraphs().Add()->SetText("first");
    CRtfParagraph& second = *cell.Paragraphs().Add();
    second.SetText("second");
    second.SetAlign(kAlignRight);
    second.SetForeColor(30);
    second.SetText("");  // ignored: the old text stays
    // The first paragraph has no \par before it; each later one starts with \par, and its colour
    // \cf30 comes before its alignment \qr.
    EXPECT_NE(doc.Contents().find(" \\cellx8840 " + kCrLf + kCrLf + kCrLf + "\\pard\\plain\\intbl first" + kCrLf + kCrLf +
                                  "\\par\\pard\\plain\\intbl \\cf30 \\qr second\\cell\\row}"),
              std::string::npos)
        << doc.Contents();
}

// A cell's alignment overrides what its paragraphs had: the left alignment set before becomes
// justified, both in the RTF and in Align().
TEST(RtfDoc, CellAlignmentIsHandedToItsParagraphs) {
    CRtfDoc doc;
    CRtfTableCell& cell = *addRow(doc, 1).TableCells().Item(1);
    CRtfParagraph& paragraph = *cell.Paragraphs().Add();
    paragraph.SetText("x");
    paragraph.SetAlign(kAlignLeft);
    cell.SetAlign(kAlignJustified);
    EXPECT_NE(doc.Contents().find("\\qj x"), std::string::npos);
    EXPECT_EQ(paragraph.Align(), kAlignJustified);
}

// A cell style whose format is a colour sets the background, and since this colour counts as dark,
// every paragraph is written in colour 36, including those added before the style was set.
TEST(RtfDoc, DarkCellStyleShadesTheCellAndWhitensItsText) {
    CRtfDoc doc;
    ASSERT_TRUE(doc.LoadStyleSheetFromMemmory("{name: dark; style-def: cell; format: dark-gray}"));
    CRtfTableCell& cell = *addRow(doc, 1).TableCells().Item(1);
    cell.Paragraphs().Add()->SetText("Hi");
    cell.Paragraphs().Add()->SetText("there");
    cell.SetStyle("dark");
    const std::string rtf = doc.Contents();
    EXPECT_NE(rtf.find(" \\clcbpat9\\cellx8840"), std::string::npos);
    EXPECT_NE(rtf.find("\\cf36 Hi"), std::string::npos);
    EXPECT_NE(rtf.find("\\cf36 there"), std::string::npos);
    EXPECT_EQ(cell.BackColor(), 9);
}

TEST(RtfDoc, CellStyleWithoutColourWritesColourZeroAndBordersInOrder) {
    CRtfDoc doc;
    CRtfTableCell& cell = *addRow(doc, 1).TableCells().Item(1);
    cell.SetStyle("unknown");
    cell.SetTopBorder(30);
    cell.SetBottomBorder(5);
    cell.SetRightBorder(0);
    // Borders are written bottom, right, top whatever order they were set in, each with its width,
    // and a zero width is still written; the unknown style leaves the background at colour 0.
    EXPECT_NE(doc.Contents().find(" \\clbrdrb\\brdrs\\brdrw5\\clbrdrr\\brdrs\\brdrw0\\clbrdrt\\brdrs\\brdrw30"
                                  "\\clcbpat0\\cellx8840"),
              std::string::npos);
}

// Setting a row's colour or border copies it to every cell, and a dark colour turns paragraphs
// already in its cells to colour 36.
TEST(RtfDoc, RowColourAndBordersAreCopiedToItsCells) {
    CRtfDoc doc;
    CRtfTableRow& row = addRow(doc, 2);
    row.TableCells().Item(2)->Paragraphs().Add()->SetText("text");
    row.SetBackColor(24);  // navy blue: dark
    row.SetLeftBorder(10);
    for (const CRtfTableCell& cell : row.TableCells()) {
        EXPECT_EQ(cell.BackColor(), 24);
        EXPECT_EQ(cell.LeftBorder(), 10);
    }
    EXPECT_EQ(row.TableCells().Item(2)->Paragraphs().Item(1)->ForeColor(), 36);
    // A cell's own colour survives while the row is only given the colour it already has.
    row.TableCells().Item(1)->SetBackColor(37);
    row.SetBackColor(24);  // unchanged value: nothing is copied
    EXPECT_EQ(row.TableCells().Item(1)->BackColor(), 37);
}

TEST(RtfDoc, AddingCellsSpreadsTheTextWidth) {
    CRtfDoc doc;
    CRtfTableRow& row = addRow(doc, 3);
    // Each of n cells gets TextWidth / n rounded up and edges add up, so three cells end one twip
    // past 8840.
    EXPECT_EQ(edges(row), (std::vector<int>{2947, 5894, 8841}));  // 8840 / 3 = 2946.67
    // Adding at the head respreads every cell, not just the new one: four of 2210 each.
    row.TableCells().AddHead();
    EXPECT_EQ(edges(row), (std::vector<int>{2210, 4420, 6630, 8840}));
    CRtfTableRow& crowded = addRow(doc, 50);  // 176.8 each, raised to 200
    // Widths under 200 twips are raised to 200, so the row runs past the text width: the 50th edge
    // is 10000, beyond 8840.
    EXPECT_EQ(crowded.TableCells().Item(50)->RightEdge(), 50 * 200);
}

TEST(RtfDoc, LastCellWidthMovesTheBoundaryBeforeIt) {
    CRtfDoc doc;
    CRtfTableRow& row = addRow(doc, 3);
    CRtfTableCell& last = *row.TableCells().Item(3);
    // Setting the last cell moves the edge before it: 30 % of 8840 is 2652, so the second edge
    // goes from 5894 to 8841 − 2652 = 6189.
    last.SetWidth(WidthUnit::Percent, 30);
    EXPECT_EQ(edges(row), (std::vector<int>{2947, 6189, 8841}));
    EXPECT_EQ(last.Width(WidthUnit::Twips), 2652);
    EXPECT_EQ(last.Width(WidthUnit::Percent), 30);
}

TEST(RtfDoc, WidthsAreClampedToLeaveNeighboursTwoHundredTwips) {
    CRtfDoc doc;
    CRtfTableRow& row = addRow(doc, 3);
    // 99 % would squeeze the next cell; the first edge stops at 5894 − 200 = 5694, leaving the
    // second cell exactly 200 twips.
    row.TableCells().Item(1)->SetWidth(WidthUnit::Percent, 99);
    EXPECT_EQ(edges(row), (std::vector<int>{5694, 5894, 8841}));
    // Width zero on the middle cell and 9000 on the last change nothing: the middle cell is
    // already at 200 and cannot shrink to make room.
    row.TableCells().Item(2)->SetWidth(WidthUnit::Twips, 0);
    EXPECT_EQ(edges(row), (std::vector<int>{5694, 5894, 8841}));
    row.TableCells().Item(3)->SetWidth(WidthUnit::Twips, 9000);
    EXPECT_EQ(edges(row), (std::vector<int>{5694, 5894, 8841}));

    // With one cell the width stays between 200 twips and the text width: 150 % ends at 8840 and
    // 10 twips is raised to 200.
    CRtfTableRow& single = addRow(doc, 1);
    single.TableCells().Item(1)->SetWidth(WidthUnit::Percent, 150);
    EXPECT_EQ(single.TableCells().Item(1)->RightEdge(), 8840);
    single.TableCells().Item(1)->SetWidth(WidthUnit::Twips, 10);
    EXPECT_EQ(single.TableCells().Item(1)->RightEdge(), 200);
}

TEST(RtfDoc, RemovedCellsLeaveTheirWidthToTheCellBefore) {
    CRtfDoc doc;
    CRtfTableRow& row = addRow(doc, 4);  // 2210 4420 6630 8840
    CRtfTableCells& cells = row.TableCells();
    // Removing the third cell hands its width to the second, whose edge moves to the removed
    // cell's 6630.
    ASSERT_TRUE(cells.Remove(3));
    EXPECT_EQ(edges(row), (std::vector<int>{2210, 6630, 8840}));
    ASSERT_TRUE(cells.RemoveHead());  // nothing moves
    EXPECT_EQ(edges(row), (std::vector<int>{6630, 8840}));
    ASSERT_TRUE(cells.removeTail());  // one cell left: nothing moves
    EXPECT_EQ(edges(row), (std::vector<int>{6630}));

    CRtfTableRow& other = addRow(doc, 3);
    // Removing the last of three makes the second cell last and extends it to the old last edge,
    // 8841.
    ASSERT_TRUE(other.TableCells().removeTail());
    EXPECT_EQ(edges(other), (std::vector<int>{2947, 8841}));
    // Positions count from 1; a position past the end removes nothing and returns false.
    EXPECT_FALSE(other.TableCells().Remove(7));
}

// Rows are found by 1-based position or by key; Add takes a key, a key to insert before and a
// position to insert after, and returns nullptr on a taken key or an unknown anchor.
TEST(RtfDoc, KeyedCollections) {
    CRtfDoc doc;
    CRtfTableRows& rows = doc.TableRows();
    CRtfTableRow* a = rows.Add("a");
    CRtfTableRow* c = rows.Add("c");
    CRtfTableRow* b = rows.Add("b", "c");       // before c
    CRtfTableRow* d = rows.Add("d", {}, 3);     // after position 3
    CRtfTableRow* head = rows.AddHead("head");
    EXPECT_EQ(rows.Count(), 5);
    EXPECT_EQ(rows.Item(1), head);
    EXPECT_EQ(rows.Item(2), a);
    EXPECT_EQ(rows.Item(3), b);
    EXPECT_EQ(rows.Item(4), c);
    EXPECT_EQ(rows.Item(5), d);
    EXPECT_EQ(rows.Item("B"), b);  // keys ignore case
    EXPECT_EQ(rows.IndexOf(*c), 4);
    EXPECT_EQ(rows.Add("A"), nullptr);  // taken
    EXPECT_EQ(rows.Add("x", "nosuch"), nullptr);
    // Position 9 is past the five rows present, so nothing is added.
    EXPECT_EQ(rows.Add("x", 9), nullptr);
    EXPECT_EQ(rows.Item("nosuch"), nullptr);
    EXPECT_EQ(rows.Item(0), nullptr);
    EXPECT_FALSE(rows.Rekey(*b, "HEAD"));  // taken
    EXPECT_FALSE(rows.Rekey(*b, "b"));     // taken by itself
    EXPECT_TRUE(rows.Rekey(*b, "bee"));
    EXPECT_EQ(rows.Item("bee"), b);
    EXPECT_EQ(rows.Item("b"), nullptr);
    // Rekeying keeps the row in its place.
    EXPECT_EQ(rows.IndexOf(*b), 3);
    EXPECT_TRUE(rows.Remove("a"));
    EXPECT_EQ(rows.Item("a"), nullptr);
    EXPECT_EQ(rows.PeekTail(), d);
    EXPECT_EQ(rows.Count(), 4);
    // A cell added to a row reports that row as its parent.
    EXPECT_EQ(b->TableCells().Add()->Parent(), b);
}

TEST(RtfDoc, CharacterStyleMarks) {
    CRtfDoc doc;
    ASSERT_TRUE(doc.LoadStyleSheetFromMemmory(
        "{name: a; style-def: cs; format: \\b}{name: b, c; style-def: cs; format: \\i}"
        "{name: em; style-def: cs; format: \\f10\\fs20\\b}"));
    CRtfParagraph& paragraph = *addRow(doc, 1).TableCells().Item(1)->Paragraphs().Add();
    // A mark <name=value> becomes a group with the named character style's number and format;
    // names ignore case, an unknown name keeps only the value in braces, and <b> without '=' or a
    // lone '<' or '>' stays plain text.
    paragraph.SetText("<em=Manager>, <EM=>, <nosuch=x>, <b> and <em=Manager> 5 < 6 > 4");
    EXPECT_NE(doc.Contents().find("{\\cs103\\f10\\fs20\\b Manager}, {\\cs103\\f10\\fs20\\b}, {x}, <b> and "
                                  "{\\cs103\\f10\\fs20\\b Manager} 5 < 6 > 4\\cell"),
              std::string::npos)
        << doc.Contents();
}

TEST(RtfDoc, MarksWithoutStyleSheetKeepOnlyTheirValue) {
    CRtfDoc doc;
    addRow(doc, 1).TableCells().Item(1)->Paragraphs().Add()->SetText("<em=Manager><icon=>");
    // Without a style sheet each mark still becomes a brace group holding only its value, an empty
    // value giving {}.
    EXPECT_NE(doc.Contents().find("\\pard\\plain\\intbl {Manager}{}\\cell"), std::string::npos);
}

TEST(RtfDoc, UserTextIsEscapedAndEveryCharacterKept) {
    CRtfDoc doc;
    CRtfTableCell& cell = *addRow(doc, 1).TableCells().Item(1);
    // Backslashes and braces in plain text are escaped, so C:\new {draft} cannot open a control
    // word or group.
    cell.Paragraphs().Add()->SetPlainText("C:\\new {draft}");
    cell.Paragraphs().Add()->SetPlainText("\xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC");  // Łódź 東京
    cell.Paragraphs().Add()->SetText("\xF0\x9F\x98\x80 9");  // an emoji outside the BMP, then a digit
    const std::string rtf = doc.Contents();
    EXPECT_NE(rtf.find("\\pard\\plain\\intbl C:\\\\new \\{draft\\}"), std::string::npos);
    EXPECT_NE(rtf.find("\\u321 \\u243 d\\u378  \\u26481 \\u20140 " + kCrLf), std::string::npos) << rtf;
    // A character outside the BMP is written as its two UTF-16 surrogates as signed 16-bit
    // numbers, hence the negative values.
    EXPECT_NE(rtf.find("\\u-10179 \\u-8704  9"), std::string::npos);
    for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(RtfDoc, MarginsAreValidatedAgainstThePaper) {
    CRtfDoc doc;
    // A margin is taken when positive and, with the opposite margin, at most 90 % of that paper
    // dimension; a rejected value leaves the old one, as BottomMargin shows.
    EXPECT_TRUE(doc.SetTopMargin(2000));
    EXPECT_NE(doc.Contents().find("\\margb1418\\margl1701\\margt2000\\margr1701"), std::string::npos);
    EXPECT_FALSE(doc.SetLeftMargin(0));
    EXPECT_FALSE(doc.SetLeftMargin(9317));  // 0.9 x 12242 - 1701 = 9316.8
    EXPECT_TRUE(doc.SetLeftMargin(9316));
    EXPECT_FALSE(doc.SetBottomMargin(12258));  // 0.9 x 15842 - 2000 = 12257.8
    EXPECT_EQ(doc.BottomMargin(), 1418);
    EXPECT_TRUE(doc.SetBottomMargin(12257));
    // A negative start is not taken: the default 2 remains.
    doc.SetPageNumberStart(-3);
    EXPECT_EQ(doc.PageNumberStart(), 2);
    doc.SetPageNumberStart(5);
    doc.SetPageWidth(11906);
    EXPECT_NE(doc.Contents().find("\\paperw11906\\paperh15842\\pgnstart5"), std::string::npos);
    // The paper width feeds the text width: 11906 − 1701 − 9316 = 889.
    EXPECT_EQ(doc.TextWidth(), 11906 - 1701 - 9316);
}

TEST(RtfDoc, ClearStructureKeepsTheStyleSheet) {
    CRtfDoc doc;
    ASSERT_TRUE(doc.LoadStyleSheetFromMemmory("{name: normal; style-def: s; format: \\f0}"));
    addRow(doc, 2);
    ASSERT_TRUE(doc.SetTopMargin(1000));
    // Rows and the page format go back to their defaults, while the loaded style sheet stays and
    // is still written.
    doc.ClearStructure();
    EXPECT_EQ(doc.TableRows().Count(), 0);
    EXPECT_EQ(doc.TopMargin(), 1418);
    EXPECT_TRUE(doc.StyleSheetOk());
    EXPECT_NE(doc.Contents().find("{\\stylesheet" + kCrLf + "{\\f0 normal;}}"), std::string::npos);
}

// Contents is cached and rebuilt only when something changed since the last build; RefreshCount
// counts the rebuilds.
TEST(RtfDoc, ContentsIsRebuiltOnlyAfterAChange) {
    CRtfDoc doc;
    ASSERT_TRUE(doc.LoadStyleSheetFromMemmory("{name: dark; format: navy-blue}"));
    CRtfTableCell& cell = *addRow(doc, 1).TableCells().Item(1);
    CRtfParagraph& paragraph = *cell.Paragraphs().Add();
    paragraph.SetText("one");
    cell.SetStyle("dark");  // the colour is taken while the RTF is written
    const std::string first = doc.Contents();
    EXPECT_EQ(doc.RefreshCount(), 1u);
    EXPECT_FALSE(doc.Changed());
    EXPECT_EQ(doc.Contents(), first);
    EXPECT_EQ(doc.RefreshCount(), 1u);
    paragraph.SetText("one");  // same text: no change
    // Giving the cell kAlignNone here does not count as a change either.
    cell.SetAlign(kAlignNone);
    EXPECT_EQ(doc.Contents(), first);
    EXPECT_EQ(doc.RefreshCount(), 1u);
    paragraph.SetText("two");
    // The colour taken from the cell style still applies after the rebuild.
    EXPECT_NE(doc.Contents().find("\\cf36 two"), std::string::npos);
    EXPECT_EQ(doc.RefreshCount(), 2u);
}

// Patterns run against each font entry and give the first matching index: '*' any run, '#' one
// digit, '[!a-z]' one character outside the range; no match gives -1.
TEST(RtfDoc, GetFontIndexMatchesEntriesByWildcard) {
    CRtfDoc doc;
    EXPECT_EQ(doc.FontTable().GetFontIndex("*Arial;}"), 0);
    EXPECT_EQ(doc.FontTable().GetFontIndex("*Arial Black*"), 14);
    // Entry 1 fails because a backslash, not a digit, follows \f1, so entry 10 is the first to
    // match.
    EXPECT_EQ(doc.FontTable().GetFontIndex("{\\f1#\\f*"), 10);
    EXPECT_EQ(doc.FontTable().GetFontIndex("*[!a-z]Wingdings;}"), 13);
    EXPECT_EQ(doc.FontTable().GetFontIndex("*Helvetica*"), -1);
}

TEST(RtfDoc, CommitWritesTheDocument) {
    vb::test::TempDir dir;
    CRtfDoc doc;
    addRow(doc, 1).TableCells().Item(1)->Paragraphs().Add()->SetText("saved");
    ASSERT_TRUE(doc.Commit(dir / "out.rtf"));
    EXPECT_EQ(vb::test::readFile(dir / "out.rtf"), doc.Contents());
    // A longer existing file is fully replaced: none of its 100000 bytes remain after the shorter
    // contents.
    vb::test::writeFile(dir / "old.rtf", std::string(100000, 'x'));
    ASSERT_TRUE(doc.Commit(dir / "old.rtf"));
    EXPECT_EQ(vb::test::readFile(dir / "old.rtf"), doc.Contents());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // no temporary left

    // A folder that does not exist gives code 57 and a message starting with the path.
    const Status missing = doc.Commit(dir / "no" / "such" / "folder.rtf");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, 57);
    EXPECT_EQ(missing.error().message.rfind("Error writing " + (dir / "no" / "such" / "folder.rtf").string(), 0),
              0u);
}

TEST(RtfDoc, CommitToAFileThatMayNotBeWrittenKeepsTheKnownText) {
    const std::filesystem::path locked = "/sys/vitabrook-commit-test.rtf";  // nobody may create files here
    // The test needs a folder where creating files is refused; without /sys it is skipped.
    if (!std::filesystem::is_directory("/sys")) GTEST_SKIP() << "no /sys folder to provoke an access error";
    CRtfDoc doc;
    const Status status = doc.Commit(locked);
    ASSERT_FALSE(status);
    // Refused access gets its own code, 75, and a fixed message naming the path.
    EXPECT_EQ(status.error().code, 75);
    EXPECT_EQ(status.error().message,
              "Error accessing /sys/vitabrook-commit-test.rtf. The file seems to be opened with exclusive rights by "
              "some other application (maybe MS Word) and Vitabrook can't modify it.  Use a diferent file name or "
              "close it.");
}

}  // namespace
}  // namespace vb::document
