// Building documents from design specs: structure, keys, re-keying,
// properties, repair, limits, the error report and the built-in designs.
#include "document/rtf_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/builtin_designs.h"
#include "isis/gisis.h"
#include "document/design_spec_lines.h"

namespace vb::document {
namespace {

// Walks the 1-based Key(i) accessor from 1 to Count(), giving keys in row order.
std::vector<std::string> rowKeys(const CRtfDoc& doc) {
    std::vector<std::string> keys;
    for (int i = 1; i <= doc.TableRows().Count(); ++i) keys.push_back(doc.TableRows().Key(i));
    return keys;
}

// Right edges grow cell by cell, so the last is the row's full right boundary.
std::vector<int> edges(const CRtfTableRow& row) {
    std::vector<int> result;
    for (const CRtfTableCell& cell : row.TableCells()) result.push_back(cell.RightEdge());
    return result;
}

// A doc of one row holding the given cells' lines.
std::string oneRow(const std::string& cells) { return "(doc\n(r\n" + cells + "r)\ndoc)\n"; }

// PreProcessRawData trims every line, drops blank lines and whole-line comments, and accepts CR LF
// or LF; a comment after code stays on its line.
TEST(DesignSpecLines, PreProcessingAndClassification) {
    EXPECT_EQ(PreProcessRawData("  (doc \r\n\r\n\t; a comment\n\t(r ;row\r\n  doc)"),
              (std::vector<std::string>{"(doc", "(r ;row", "doc)"}));
    // Node names match in any case and a trailing comment does not stop recognition.
    const SpecLine opener = classifySpecLine("(CELL ;x");
    EXPECT_EQ(opener.type, SpecLineType::Opener);
    EXPECT_EQ(opener.kind, SpecNodeKind::Cell);
    EXPECT_EQ(classifySpecLine("P)").type, SpecLineType::Closer);
    // Only exact node names count: '(rows' opens nothing.
    EXPECT_EQ(classifySpecLine("(rows").type, SpecLineType::Other);
    EXPECT_EQ(classifySpecLine("").type, SpecLineType::Other);
    // Only the first '=' splits key from value, so ';' and later '=' stay in the value; with no
    // comment the short key pt is expanded to para-text.
    const SpecLine leaf = classifySpecLine("(pt=a; b = c)");
    EXPECT_EQ(leaf.key, "para-text");
    EXPECT_EQ(leaf.value, "a; b = c");
    // With a trailing comment the short key stays as pt, while the value is still trimmed at both
    // ends.
    const SpecLine commented = classifySpecLine("(pt= a b ) ; (note)");
    EXPECT_EQ(commented.key, "pt");
    EXPECT_EQ(commented.value, "a b");
    // Anything after the closing parenthesis other than a comment makes the line neither node nor
    // leaf.
    EXPECT_EQ(classifySpecLine("(pt=a) b").type, SpecLineType::Other);
    // GetValue also splits at the first '=' only.
    EXPECT_EQ(GetValue("(para-text=x=y)"), "x=y");
}

// Rows, cells and paragraphs each number from their own range, counted across the whole document
// rather than per parent: the cell of the second row is 2003 and the third paragraph 3003.
TEST(RtfDriver, NodesAreKeyedByTheirNumbers) {
    CRtfDriver driver;
    driver.ParseFromMemmory(
        "(doc\n(r\n(c\n(p\n(pt=one)\np)\n(p\n(pt=two)\np)\nc)\n(c\nc)\nr)\n(r\n(c\n(p\n(pt=three)\np)\nc)\nr)\ndoc)");
    EXPECT_TRUE(driver.Errors().empty());
    const CRtfDoc& doc = driver.RtfObject();
    EXPECT_EQ(rowKeys(doc), (std::vector<std::string>{"1001", "1002"}));
    const CRtfTableCell* cell = doc.TableRows().Item("1001")->TableCells().Item("2001");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Paragraphs().Item("3002")->Text(), "two");
    EXPECT_EQ(doc.TableRows().Item("1002")->TableCells().Item("2003")->Paragraphs().Item("3003")->Text(), "three");
}

// A new (row while one is open closes the open row without error; the second row's key is 1003,
// one number having been skipped.
TEST(RtfDriver, AMissingRowCloserStartsTheNextRow) {
    CRtfDriver driver;
    driver.ParseFromMemmory("(doc\n(row\n(cell\ncell)\n(row\n(cell\ncell)\nrow)\ndoc)");
    EXPECT_TRUE(driver.Errors().empty());
    EXPECT_EQ(rowKeys(driver.RtfObject()), (std::vector<std::string>{"1001", "1003"}));
}

// Without repair the three openers give three rows; with it the empty first row is dropped and the
// unclosed one closed, leaving two rows renumbered 1001 and 1002.
TEST(RtfDriver, RepairDropsEmptyRowsAndClosesOpenOnes) {
    const std::string spec = "(doc\n(r\n(r\n(c\nc)\n(r\n(c\nc)\nr)\ndoc)";
    CRtfDriver plain;
    plain.ParseFromMemmory(spec);
    EXPECT_EQ(plain.RtfObject().TableRows().Count(), 3);

    CRtfDriver repairing;
    repairing.SetErroneousInput(true);
    repairing.ParseFromMemmory(spec);
    EXPECT_TRUE(repairing.Errors().empty());
    EXPECT_EQ(rowKeys(repairing.RtfObject()), (std::vector<std::string>{"1001", "1002"}));
}

// With checking off, an unaccepted width leaves both cells sharing 8840 at 4420 each, while an
// accepted width of 10 gives the first cell 884, a tenth of 8840. A short key followed by a
// comment, or a long key in another case, is not accepted.
TEST(RtfDriver, CommentsDecideWhetherShortKeysAreExpanded) {
    struct Case {
        const char* leaf;
        int firstEdge;
    };
    const Case cases[] = {{"(cell-width=10) ;comment", 884}, {"(cell-width=10)", 884}, {"(cw=10)", 884},
                          {"(cw=10) ;comment", 4420},        {"(Cell-width=10)", 4420}};
    for (const Case& c : cases) {
        CRtfDriver driver;
        driver.ParseFromMemmory(oneRow("(c\n" + std::string(c.leaf) + "\nc)\n(c\nc)\n"));
        EXPECT_TRUE(driver.Errors().empty()) << c.leaf;
        EXPECT_EQ(driver.RtfObject().TableRows().Item(1)->TableCells().Item(1)->RightEdge(), c.firstEdge) << c.leaf;
    }
}

// Text is kept exactly as written, leading zeros and signs included, and a paragraph with only a
// style has empty text.
TEST(RtfDriver, ParagraphValues) {
    CRtfDriver driver;
    driver.ParseFromMemmory(oneRow("(c\n(p\n(ps=title)\np)\n(p\n(pt=007)\np)\n(p\n(pt=+1.50)\n(pa=right)\np)\nc)\n"));
    EXPECT_TRUE(driver.Errors().empty());
    const CRtfParagraphs& paragraphs = driver.RtfObject().TableRows().Item(1)->TableCells().Item(1)->Paragraphs();
    ASSERT_EQ(paragraphs.Count(), 3);
    EXPECT_EQ(paragraphs.Item(1)->Text(), "");  // written as an empty paragraph
    EXPECT_EQ(paragraphs.Item(1)->Style(), "title");
    EXPECT_EQ(paragraphs.Item(2)->Text(), "007");
    EXPECT_EQ(paragraphs.Item(3)->Text(), "+1.50");
    EXPECT_EQ(paragraphs.Item(3)->Align(), kAlignRight);
    // The expected run spans the three paragraphs: each starts with \par\pard\plain\intbl, right
    // alignment writes \qr before the text, and the last ends with \cell.
    EXPECT_NE(driver.Contents().find(" \r\n\r\n\r\n\r\n\\par\\pard\\plain\\intbl 007\r\n\r\n\\par\\pard\\plain\\intbl \\qr +1.50\\cell"),
              std::string::npos);
}

// Giving the second cell a cell-key removes its numbered key 2002 and files it under 'second',
// keeping its position, parent, properties and paragraphs; the widths are spread again rather than
// split evenly at 4420 each.
TEST(RtfDriver, ReKeyingACellRespreadsTheWidths) {
    CRtfDriver driver;
    driver.ParseFromMemmory(oneRow("(c\n(p\n(pt=a)\np)\nc)\n(c\n(cell-key=second)\n(cb=red)\n(p\n(pt=b)\np)\nc)\n"));
    EXPECT_TRUE(driver.Errors().empty());
    const CRtfTableRow& row = *driver.RtfObject().TableRows().Item(1);
    EXPECT_EQ(edges(row), (std::vector<int>{5894, 8841}));  // two thirds and one third of 8840
    const CRtfTableCell* second = row.TableCells().Item("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(row.TableCells().IndexOf(*second), 2);
    EXPECT_EQ(second->BackColor(), 30);
    EXPECT_EQ(second->Paragraphs().Item("3002")->Text(), "b");
    EXPECT_EQ(second->Parent(), &row);
    EXPECT_EQ(row.TableCells().Item("2002"), nullptr);
}

// Row properties flow down: the cell takes the row's back colour 9 and top border 30, and renaming
// the first row leaves the second row with its number 1002.
TEST(RtfDriver, KeysRenameRowsCellsAndParagraphs) {
    CRtfDriver driver;
    driver.ParseFromMemmory(
        "(doc\n(r\n(row-key=name)\n(rb=dark-gray)\n(rtb=thick)\n(c\n(cell-key=name)\n(p\n(para-key=first)\n"
        "(ps=name)\n(pa=centered)\n(pt=Jane)\np)\nc)\nr)\n(r\n(c\nc)\nr)\ndoc)");
    EXPECT_TRUE(driver.Errors().empty());
    CRtfDoc& doc = driver.RtfObject();
    EXPECT_EQ(rowKeys(doc), (std::vector<std::string>{"name", "1002"}));
    CRtfTableRow* row = doc.TableRows().Item("name");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->BackColor(), 9);
    EXPECT_EQ(row->TopBorder(), 30);
    CRtfTableCell* cell = row->TableCells().Item("name");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->BackColor(), 9);
    EXPECT_EQ(cell->TopBorder(), 30);
    CRtfParagraph* paragraph = cell->Paragraphs().Item("first");
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->Text(), "Jane");
    EXPECT_EQ(paragraph->Style(), "name");
    EXPECT_EQ(paragraph->Align(), kAlignCentered);
    EXPECT_EQ(paragraph->ForeColor(), 36);  // the row's dark colour reached the cell first
    EXPECT_NE(doc.Contents().find("\\cf36 \\qc Jane"), std::string::npos);
}

// Margins are checked against the paper width set on an earlier line, so paper-width must come
// before left-margin; 9200 fits within 11906, and fractional values are accepted and rounded.
TEST(RtfDriver, MarginsAreCheckedAgainstThePaperInForceBefore) {
    CRtfDriver driver;
    driver.ParseFromMemmory("(doc\n(paper-width=11906)\n(left-margin=9200)\n(top-margin=1000.5)\n(r\n(c\nc)\nr)\ndoc)");
    EXPECT_TRUE(driver.Errors().empty());
    EXPECT_EQ(driver.RtfObject().PageWidth(), 11906);
    EXPECT_EQ(driver.RtfObject().LeftMargin(), 9200);
    EXPECT_EQ(driver.RtfObject().TopMargin(), 1000);  // halves round to even
}

// With checking off, unknown colour, border and alignment names pass unnoticed and count as 0 or
// kAlignNone; the border is still written, with width 0.
TEST(RtfDriver, UncheckedNamesCountAsZero) {
    CRtfDriver driver;
    driver.ParseFromMemmory(oneRow("(c\n(cb=sky)\n(cbb=fat)\n(ca=middle)\n(p\n(pt=x)\np)\nc)\n"));
    EXPECT_TRUE(driver.Errors().empty());
    const CRtfTableCell& cell = *driver.RtfObject().TableRows().Item(1)->TableCells().Item(1);
    EXPECT_EQ(cell.BackColor(), 0);
    EXPECT_EQ(cell.BottomBorder(), 0);
    EXPECT_EQ(cell.Align(), kAlignNone);
    EXPECT_NE(driver.Contents().find(" \\clbrdrb\\brdrs\\brdrw0\\cellx8840"), std::string::npos);
}

// With checking on, hyphenated names are looked up in the colour table, and a name it lacks is
// reported and left as 0.
TEST(RtfDriver, ColourNamesFollowTheColourTable) {
    CRtfDriver driver;
    driver.SetErroneousInput(true);
    driver.ParseFromMemmory(oneRow("(c\n(cb=sky-blue)\nc)\n(c\n(cb=slate-blue)\nc)\n(c\n(cb=brick)\nc)\n"));
    ASSERT_EQ(driver.Errors().size(), 1u);  // brick is a cell-style colour only
    EXPECT_EQ(driver.Errors()[0].message, "brick isn't a recognized color.");
    const CRtfTableCells& cells = driver.RtfObject().TableRows().Item(1)->TableCells();
    EXPECT_EQ(cells.Item(1)->BackColor(), 34);  // "sky blue" 135,206,235
    EXPECT_EQ(cells.Item(2)->BackColor(), 33);  // "slate blue" 106,90,205
    EXPECT_EQ(cells.Item(3)->BackColor(), 0);
}

// Nothing is cut from a long document: a report with hundreds of
// publications keeps its later sections.
TEST(RtfDriver, LongDocumentsAreNeverCut) {
    // Concatenates count copies of text to build large specs.
    const auto repeated = [](const std::string& text, int count) {
        std::string result;
        for (int i = 0; i < count; ++i) result += text;
        return result;
    };
    struct Case {
        const char* name;
        std::string spec;
        int rows, cellsOfFirstRow, paragraphsOfFirstCell;
    };
    // Each count runs beyond 1000, the gap between one kind's first key and the next kind's.
    const std::vector<Case> cases = {
        {"rows", "(doc\n" + repeated("(r\n(c\nc)\nr)\n", 1500) + "doc)", 1500, 1, 0},
        {"cells", "(doc\n(r\n" + repeated("(c\nc)\n", 1200) + "r)\ndoc)", 1, 1200, 0},
        {"paragraphs", "(doc\n(r\n(c\n" + repeated("(p\n(pt=x)\np)\n", 2500) + "(p\n(pt=last)\np)\nc)\nr)\ndoc)", 1,
         1, 2501},
    };
    for (const Case& c : cases) {
        CRtfDriver driver;
        driver.SetErroneousInput(true);
        driver.ParseFromMemmory(c.spec);
        // The streamed message is evaluated only when the check fails, that is when Errors() is
        // non-empty, so front() is valid there.
        EXPECT_TRUE(driver.Errors().empty()) << c.name << ": " << driver.Errors().front().message;
        const CRtfTableRows& rows = driver.RtfObject().TableRows();
        ASSERT_EQ(rows.Count(), c.rows) << c.name;
        const CRtfTableCells& cells = rows.Item(1)->TableCells();
        ASSERT_EQ(cells.Count(), c.cellsOfFirstRow) << c.name;
        EXPECT_EQ(cells.Item(1)->Paragraphs().Count(), c.paragraphsOfFirstCell) << c.name;
    }
    // Numbers run on past the next kind's start and stay unique keys.
    CRtfDriver driver;
    // Rows number 1001 + 1499 = 2500 for the 1500th, past the cell range's start, and the 2501st
    // paragraph takes 3001 + 2500 = 5501.
    driver.ParseFromMemmory(cases[0].spec);
    EXPECT_EQ(driver.RtfObject().TableRows().Key(1500), "2500");
    CRtfDriver paragraphs;
    paragraphs.ParseFromMemmory(cases[2].spec);
    EXPECT_EQ(paragraphs.RtfObject().TableRows().Item(1)->TableCells().Item(1)->Paragraphs().Item("5501")->Text(), "last");
}

// Errors do not stop output: Contents() still holds the paragraph of the first cell.
TEST(RtfDriver, AFaultySpecStillYieldsWhatWasBuilt) {
    CRtfDriver driver;
    driver.SetErroneousInput(true);
    driver.ParseFromMemmory(oneRow("(c\n(p\n(pt=kept)\np)\nc)\n(c\n(cw=bad)\nc)\n"));
    ASSERT_EQ(driver.Errors().size(), 2u);  // the semantic check, then the build of the width
    EXPECT_NE(driver.Contents().find("\\pard\\plain\\intbl kept"), std::string::npos);
}

// Keeps every error it receives; the returned bool tells the driver whether to keep notifying.
class RecordingReport : public IRtfErrorReport {
public:
    bool Report(const Error& error) override {
        reported.push_back(error);
        return reported.size() < 2;  // "Don't notify me again." at the second
    }
    std::vector<Error> reported;
};

// After the report answers false the driver stops calling it for the rest of that parse and for
// later ones, while Errors() still collects all four; SetNotifyError(true) turns it back on and a
// clean parse leaves it on.
TEST(RtfDriver, ErrorsGoToTheReportUntilTheUserStopsThem) {
    RecordingReport report;
    CRtfDriver driver;
    driver.SetErrorReport(&report);
    driver.ParseFromMemmory("nothing");  // four errors
    EXPECT_EQ(driver.Errors().size(), 4u);
    ASSERT_EQ(report.reported.size(), 2u);
    EXPECT_EQ(report.reported[0], driver.Errors()[0]);
    EXPECT_FALSE(driver.NotifyError());
    driver.ParseFromMemmory("nothing");
    EXPECT_EQ(report.reported.size(), 2u);

    driver.SetNotifyError(true);
    driver.ParseFromMemmory("(doc\n(r\n(c\nc)\nr)\ndoc)");
    EXPECT_TRUE(driver.Errors().empty());
    EXPECT_TRUE(driver.NotifyError());
}

// Parsing twice must leave the loaded sheet intact. Text before the first block is skipped, each
// block takes the next number from 100, a second name in a block becomes an alias written without
// \s, and unknown or self references are still written.
TEST(RtfDriver, TheStyleSheetSurvivesParses) {
    CRtfDriver driver;
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(
        "Title line\n{name: default, normal; style-def: s; format: \\f0\\fs20}\n"
        "{name: title; style-def: s; format: \\fs32; based-on: normal; next: nosuch}\n"
        "{name: em; style-def: cs; format: \\b; additive: yes; based-on: em}\n"
        "{name: frame; format: red brick}"));
    driver.ParseFromMemmory(oneRow("(c\n(cs=frame)\n(p\n(ps=Title)\n(pt=Hello <em=you>)\np)\nc)\n"));
    driver.ParseFromMemmory(oneRow("(c\n(cs=frame)\n(p\n(ps=Title)\n(pt=Hello <em=you>)\np)\nc)\n"));
    EXPECT_TRUE(driver.Errors().empty());
    const std::string rtf = driver.Contents();
    EXPECT_NE(rtf.find("{\\stylesheet\r\n{\\s100 \\f0\\fs20 default;}\r\n{\\f0\\fs20 normal;}\r\n"
                       "{\\s102 \\fs32 \\sbasedon101 \\snext98 title;}\r\n"
                       "{\\*\\cs103 \\additive \\sbasedon103 \\b em;}}"),
              std::string::npos)
        << rtf;
    // The cell style frame sets the cell background through \clcbpat.
    EXPECT_NE(rtf.find("\\clcbpat57\\cellx8840"), std::string::npos);
    // The style name Title matches title in any case, and <em=you> becomes a group carrying em's
    // number and format.
    EXPECT_NE(rtf.find("\\pard\\plain\\intbl\\s102\\fs32 \\cf36 Hello {\\cs103\\b you}\\cell"), std::string::npos);
}

// Blocks without style-def become cell styles; names are comma-separated and found in any case
// (PALE), an unknown name gives 0, and empty ';' segments are skipped.
TEST(RtfDriver, StyleSheetBlocksWithoutStyleDefAreCellStyles) {
    CRtfDoc doc;
    ASSERT_TRUE(doc.LoadStyleSheetFromMemmory(
        "{ name: light, pale ; format: light-blue ; ; }"
        "{ name: sub; style-def: cs; format: ^pafter^fFONT^vvalue }"));
    const CRtfGrpStyleSheetTable& sheet = doc.StyleSheetTable();
    EXPECT_EQ(sheet.CellStyles().count(), 2);
    EXPECT_EQ(sheet.ParagraphStyles().count(), 0);
    EXPECT_EQ(doc.getCellStyleBackColor("PALE"), 19);
    EXPECT_EQ(doc.getCellStyleBackColor("nosuch"), 0);
    EXPECT_EQ(sheet.GetCharacterStyle("sub"), "\\cs100valuefontafter ");
}

// Checks that the built-in sheet defines every style the built-in report uses, that the report's
// rows are keyed by name in this order, and that each row's text cell, keyed by
// kPackageReportTextCell, starts without paragraphs.
TEST(RtfDriver, BuiltInPackageReportDesign) {
    CRtfDriver driver;
    driver.SetErroneousInput(true);
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet()));
    driver.ParseFromMemmory(packageReportSpec());
    EXPECT_TRUE(driver.Errors().empty());
    const CRtfGrpStyleSheetTable& sheet = driver.RtfObject().StyleSheetTable();
    for (const char* name : {"default", "normal", "title", "narrowTitle", "skill_heading", "name", "bigName", "degree",
                             "job_title", "event_name", "place", "bigBullet", "bullet", "smallBullet", "small", "big",
                             "tiny", "header"}) {
        EXPECT_GT(sheet.ParagraphStyles().positionOf(name), 0) << name;
    }
    for (const char* name : {"default font", "null_style", "big", "cite", "author", "cursive", "em", "bold",
                             "publication_title", "small", "tiny", "url", "icon", "bigIcon", "title", "narrowTitle",
                             "skill_heading", "name", "bigName", "degree", "job_title", "event_name", "place",
                             "profile", "warning"}) {
        EXPECT_GT(sheet.CharacterStyles().positionOf(name), 0) << name;
    }
    for (const char* name : {"light", "dark", "highlight"}) EXPECT_GT(sheet.CellStyles().positionOf(name), 0) << name;

    CRtfDoc& doc = driver.RtfObject();
    EXPECT_EQ(rowKeys(doc), (std::vector<std::string>{"title", "name", "dispatch-type", "job-title", "ref-code",
                                                      "posted-in", "company-name", "contact-position", "contact-name",
                                                      "address", "number", "created", "sent"}));
    for (const CRtfTableRow& row : doc.TableRows()) {
        const CRtfTableCell* text = row.TableCells().Item(std::string(kPackageReportTextCell));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Paragraphs().Count(), 0);
    }
}

// Groups of the RTF close in order: no "}" before its "{", none left open.
bool balanced(const std::string& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // Skipping the character after a backslash keeps escaped braces from counting.
        if (rtf[i] == '\\') {
            ++i;  // an escaped character or the first letter of a control word
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            return false;
        }
    }
    // Any group still open at the end fails the check.
    return depth == 0;
}

// Parses every prefix of the spec, from empty to whole, with checking off and then on, reusing one
// driver and its sheet; every output must have balanced braces.
TEST(RtfDriver, EveryCutOfASpecStillGivesAWellFormedDocument) {
    const std::string spec =
        "(doc\n(paper-width=11906)\n(r\n(row-key=a)\n(rb=navy-blue)\n(c\n(cell-key=b)\n(cw=30)\n(p\n(para-key=c)\n"
        "(pt=<em=x> C:\\\\ \\{y\\})\np)\nc)\n(c\n(cs=dark)\nc)\nr)\n(r\n(c\n(p\n(pt=z)\np)\nc)\nr)\ndoc)\n";
    for (const bool checked : {false, true}) {
        CRtfDriver driver;
        driver.SetErroneousInput(checked);
        ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet()));
        for (std::size_t length = 0; length <= spec.size(); ++length) {
            driver.ParseFromMemmory(spec.substr(0, length));
            EXPECT_TRUE(balanced(driver.Contents())) << length;
            // Only the whole spec and the spec without its final newline (size - 1) may parse
            // without errors.
            EXPECT_EQ(driver.Errors().empty(), length >= spec.size() - 1) << length;
        }
    }
}

// EscapeDesignChars replaces the characters the spec syntax relies on, so text holding them cannot
// be read as a node or leaf; UnescapeDesignChars restores them.
TEST(CRtfDriver, EscapedDesignCharactersPassThroughAsText) {
    namespace GRtfSpec = isis::GIsis;
    const std::string escaped = GRtfSpec::EscapeDesignChars("f(x) = y");
    EXPECT_EQ(escaped, "f\x14x\x13 \x12 y");
    EXPECT_EQ(GRtfSpec::UnescapeDesignChars(escaped), "f(x) = y");

    CRtfDriver driver;
    driver.ParseFromMemmory(oneRow("(c\n(p\n(pt=" + escaped + ")\np)\nc)\n"));
    EXPECT_TRUE(driver.Errors().empty());
    // The driver copies escaped characters through to Contents() unchanged, so unescaping the RTF
    // recovers the original text.
    EXPECT_NE(GRtfSpec::UnescapeDesignChars(driver.Contents()).find("intbl f(x) = y\\cell"), std::string::npos);
}

}  // namespace
}  // namespace vb::document
