// What the writer puts out must read the same in every word processor:
// style numbers that never meet, values printed as written, widths of the
// document's own paper, values with parentheses, no NUL, and the glyphs of
// the symbol fonts as Unicode characters.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "document/builtin_designs.h"
#include "document/rtf_driver.h"
#include "document/symbol_glyphs.h"
#include "foundation/resources.h"

namespace vb::document {
namespace {

std::string reportStyleSheet() {
    return std::string(dispatchInfoStyleSheet()) + "\n" + std::string(resources::find("career/report-styles.rtfss").value_or(""));
}

// Style number -> name, of the paragraph ("\s") or character ("\cs") entries.
std::map<int, std::string> styleEntries(const std::string& rtf, const std::string& word) {
    std::map<int, std::string> entries;
    const std::regex entry("\\{(?:\\\\\\*)?\\\\" + word + "(\\d+)[^;{}]* ([^ ;{}\\\\]+);\\}");
    for (std::sregex_iterator it(rtf.begin(), rtf.end(), entry), end; it != end; ++it)
        entries[std::stoi((*it)[1])] = (*it)[2];
    return entries;
}

TEST(RtfFidelity, ParagraphAndCharacterStylesHaveNumbersOfTheirOwn) {
    CRtfDriver driver;
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(reportStyleSheet()));
    driver.ParseFromMemmory("(doc\n(r\n(c\n(p\n(ps=h2)\n(pt=Contact Information)\np)\n"
                            "(p\n(ps=job_title)\n(pt=<em=Clerk> <url=a@b.org> <icon=>)\np)\nc)\nr)\ndoc)");
    ASSERT_TRUE(driver.Errors().empty());
    const std::string rtf = driver.Contents();
    const auto paragraphStyles = styleEntries(rtf, "s");
    const auto characterStyles = styleEntries(rtf, "cs");
    ASSERT_GT(paragraphStyles.size(), 10u) << rtf;
    ASSERT_GT(characterStyles.size(), 10u) << rtf;
    for (const auto& [number, name] : characterStyles) EXPECT_FALSE(paragraphStyles.contains(number)) << name;

    // The body refers to each style by the number its own entry has.
    const auto numberOf = [](const std::map<int, std::string>& entries, const std::string& name) {
        for (const auto& [number, entryName] : entries)
            if (entryName == name) return std::to_string(number);
        return std::string("none");
    };
    EXPECT_NE(rtf.find("\\s" + numberOf(paragraphStyles, "h2") + "\\f0\\fs24\\b"), std::string::npos);
    EXPECT_NE(rtf.find("\\s" + numberOf(paragraphStyles, "job_title") + "\\f0\\fs20\\b"), std::string::npos);
    EXPECT_NE(rtf.find("{\\cs" + numberOf(characterStyles, "em") + "\\b Clerk}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\cs" + numberOf(characterStyles, "url") + "\\ul\\cf4 a@b.org}"), std::string::npos);
    // The glyph a style's format carries is not part of the style's name.
    EXPECT_NE(numberOf(characterStyles, "icon"), "none");
    EXPECT_NE(rtf.find("\\f13\\fs16\\cf9 icon;}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find(" l icon;"), std::string::npos);
}

TEST(RtfFidelity, ValuesPrintAsWrittenAndAreNumbersOnlyWhereTheGrammarNeedsOne) {
    for (const std::string value : {"0612345678", "+15551234567", "02139", "3.50", "12E4", "-0", "1e400", "007"}) {
        CRtfDriver driver;
        driver.SetErroneousInput(true);
        driver.ParseFromMemmory("(doc\n(r\n(row-key=" + value + ")\n(c\n(cw=25.0)\n(cell-key=" + value +
                                ")\n(p\n(para-key=" + value + ")\n(pt=" + value + ")\np)\nc)\n(c\nc)\nr)\ndoc)");
        EXPECT_TRUE(driver.Errors().empty()) << value;
        CRtfTableRow* row = driver.RtfObject().TableRows().Item(value);
        ASSERT_NE(row, nullptr) << value;
        CRtfTableCell* cell = row->TableCells().Item(value);
        ASSERT_NE(cell, nullptr) << value;
        EXPECT_EQ(cell->Width(WidthUnit::Percent), 25) << value;
        ASSERT_NE(cell->Paragraphs().Item(value), nullptr) << value;
        EXPECT_NE(driver.Contents().find("\\pard\\plain\\intbl " + value + "\\cell"), std::string::npos) << value;
    }
}

TEST(RtfFidelity, CellsTakeTheirShareOfTheDocumentsOwnPaper) {
    struct Case {
        std::string docLeaves;
        int textWidth;
    };
    const std::vector<Case> cases = {
        {"", 12242 - 2 * 1701},                                                     // Letter, the default
        {"(paper-width=11906)\n", 11906 - 2 * 1701},                                // A4
        {"(paper-width=16838)\n(paper-height=11906)\n(left-margin=1000)\n", 16838 - 1000 - 1701},  // A4 across
        {"(paper-width=8391)\n(right-margin=700)\n(left-margin=700)\n", 8391 - 1400},                // A5
    };
    for (const Case& c : cases) {
        CRtfDriver driver;
        driver.ParseFromMemmory("(doc\n" + c.docLeaves + "(r\n(c\nc)\n(c\nc)\nr)\ndoc)");
        ASSERT_TRUE(driver.Errors().empty()) << c.docLeaves;
        ASSERT_EQ(driver.RtfObject().TextWidth(), c.textWidth) << c.docLeaves;
        const CRtfTableCells& cells = driver.RtfObject().TableRows().Item(1)->TableCells();
        const int half = static_cast<int>(std::nearbyint(c.textWidth / 2.0));
        EXPECT_EQ(cells.Item(1)->RightEdge(), half) << c.docLeaves;
        EXPECT_EQ(cells.Item(2)->RightEdge(), 2 * half) << c.docLeaves;
    }
}

TEST(RtfFidelity, ValuesMayHoldParentheses) {
    struct Case {
        std::string leaf;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"(pt=Profit (loss))", "Profit (loss)"},
        {"(pt=(c) 2024 Acme (US))", "(c) 2024 Acme (US)"},
        {"(pt=Smith (ed.); Jones)", "Smith (ed.); Jones"},
        {"(pt=a) b)", "a) b"},
        {"(pt=:-))", ":-)"},
        {"(para-text=x) ; a comment (with parentheses)", "x"},
    };
    for (const Case& c : cases) {
        CRtfDriver driver;
        driver.ParseFromMemmory("(doc\n(r\n(c\n(p\n" + c.leaf + "\np)\n(p\n(pt=after)\np)\nc)\nr)\ndoc)");
        EXPECT_TRUE(driver.Errors().empty()) << c.leaf;
        const CRtfParagraphs& paragraphs = driver.RtfObject().TableRows().Item(1)->TableCells().Item(1)->Paragraphs();
        ASSERT_EQ(paragraphs.Count(), 2) << c.leaf;
        EXPECT_EQ(paragraphs.Item(1)->Text(), c.text) << c.leaf;
        EXPECT_EQ(paragraphs.Item(2)->Text(), "after") << c.leaf;
    }
}

TEST(RtfFidelity, NoNulReachesTheDocument) {
    CRtfDriver driver;
    driver.ParseFromMemmory(std::string("(doc\n(r\n(c\n(p\n(pt=a") + '\0' + "b)\np)\nc)\nr)\ndoc)");
    const std::string rtf = driver.Contents();
    EXPECT_EQ(rtf.find('\0'), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\plain\\intbl ab\\cell"), std::string::npos) << rtf;
}

TEST(RtfFidelity, SymbolFontGlyphsAreWrittenAsUnicodeCharacters) {
    struct Case {
        std::string paragraph;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"\\pard\\plain\\s120\\f13\\fs48\\cf24 \\'80", "\\pard\\plain\\s120\\f13\\fs48\\cf24 {\\f18\\u9450}"},
        {"\\pard\\plain\\f13 \\'81x", "\\pard\\plain\\f13 {\\f18\\u9312}{\\f18\\u8999}"},  // circled one, clear key
        {"\\pard\\plain 1999 {\\cs110\\f13\\fs16\\cf9 l} 2004", "\\pard\\plain 1999 {\\cs110\\f13\\fs16\\cf9 {\\f18\\u9679}} 2004"},
        {"{\\f7 a}b {\\f12 a}", "{\\f7 {\\f18\\u945}}b {\\f12 {\\f18\\u10003}}"},             // alpha, check mark
        {"\\f13 l\\plain l \\f10 l", "\\f13 {\\f18\\u9679}\\plain l \\f10 l"},              // \plain ends the font
        {"\\f13 \\u9679  {\\b}\\'ff", "\\f13 \\u9679  {\\b}\\'ff"},  // Unicode stays; a code without counterpart too
        {"\\f3 l \\'80", "\\f3 l \\'80"},
        {"\\f-l", "\\f-l"},                         // a lone '-' is no font number
        {"\\f99999999999 l", "\\f99999999999 l"},  // nor is one beyond int range
    };
    for (const Case& c : cases) EXPECT_EQ(unicodeSymbolGlyphs(c.paragraph), c.expected) << c.paragraph;

    // In a document: the report's title glyph and the icon mark.
    CRtfDriver driver;
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(reportStyleSheet()));
    driver.ParseFromMemmory("(doc\n(r\n(c\n(p\n(ps=icon)\n(pt=\\'81)\np)\n(p\n(pt=1999 <icon=> 2004)\np)\nc)\nr)\ndoc)");
    const std::string rtf = driver.Contents();
    EXPECT_NE(rtf.find("\\f13\\fs48\\cf24 {\\f18\\u9312}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\f13\\fs16\\cf9 {\\f18\\u9679}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\f18\\fnil\\fcharset0\\fprq2 Segoe UI Symbol;}"), std::string::npos);
}

}  // namespace
}  // namespace vb::document
