// Every error the design-spec driver and the style-sheet loader raise, with
// its number, source and text exactly as designers and the support address
// see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/rtf_driver.h"
#include "support/test_support.h"

namespace vb::document {
namespace {

// Design errors are numbered as offsets from kObjectErrorBase, so each case below writes kBase + n
// and only the offset shows.
constexpr std::int32_t kBase = kObjectErrorBase;
// Sources and messages join their parts with CR LF pairs; the ParseFile source below is built from
// this.
const std::string kCrLf = "\r\n";

// A design error as the tables below spell it: number, source, description.
struct ExpectedError {
    std::int32_t number;
    std::string source;
    std::string description;
};

// One parameterised case: the spec text given to ParseFromMemmory, the SetErroneousInput flag, and
// every error expected in the order Errors() holds them; an empty list means the parse must finish
// clean.
struct ErrorCase {
    const char* name;
    std::string spec;
    // In the table, keyword, colour, border and mandatory-child errors appear only in cases where
    // this is true; NonNumericWidthUnchecked shows that with it false only the build error of the
    // width remains.
    bool erroneousInput;
    std::vector<ExpectedError> expected;
};

// Used whatever is actually missing: DocWithoutRowsOrCells has a doc node yet gets the same list
// of all three kinds, one per CR LF line.
const ExpectedError kMissingElements{kBase + 4, "CRtfDriver.AnalyseData",
                                     "Missing some requiered elements:\r\n(doc\r\n(row\r\n(cell"};
// Raised both when other nodes come before (doc and when anything follows doc), as DocNotFirst and
// DocNotLast show.
const ExpectedError kNotFirst{kBase + 5, "CRtfDriver.Analysedata", "(doc must be the first node."};

// Builds the table afresh for ValuesIn; each case name becomes the test name through the lambda at
// the instantiation, so names must be unique and made of letters and digits.
std::vector<ErrorCase> errorCases() {
    // Within a case, errors follow the order they are raised: the whole-text checks first (not a
    // spec file, missing elements, doc not first), then the tree build. NoDocAtAll traces this
    // with four errors for one line, the surrounding blanks gone from the quoted hello.
    // LeafGivenTwice shows cw and cell-width count as one key, and RowKeyTwice shows x and X
    // collide.
    return {
        {"NoDocAtAll",
         "  hello  ",
         false,
         {{kBase + 2, "CRtfDriver.AnalyseData", "The provided file isn't a correct rtfspec file.\r\n\r\nhello"},
          kMissingElements,
          kNotFirst,
          {kBase + 11,
           "sLine is neither a recognized node nor a leaf\r\nsLeaf = hello\r\nCRtfDriver.treeWalkerBuild",
           "hello has a wrong syntax"}}},
        {"DocWithoutRowsOrCells", "(doc\ndoc)", true,
         {kMissingElements, {kBase + 6, "CRtfDriver.docWalkerSyntax", "Must have at least one row."}}},
        {"DocNotFirst", "(r\n(c\nc)\nr)\n(doc\n(r\n(c\nc)\nr)\ndoc)", false, {kNotFirst}},
        {"DocNotLast", "(doc\n(r\n(c\nc)\nr)\ndoc)\n(r", false, {kNotFirst}},
        {"UnbalancedParenthesisBeforeText", "(doc\n(r\n(c\n(p\n(pt=a) b\np)\nc)\nr)\ndoc)", false,
         {{kBase + 11,
           "sLine is neither a recognized node nor a leaf\r\nsLeaf = (pt=a) b\r\nCRtfDriver.treeWalkerBuild",
           "(pt=a) b has a wrong syntax"}}},
        {"WrongCloserInCell", "(doc\n(r\n(c\nr)\ndoc)", false,
         {{kBase + 10, "CRtfDriver.treeWalkerBuild", "Wrong node type in r)"}}},
        {"WrongCloserInDoc", "(doc\n(r\n(c\nc)\nr)\nc) ;stray\ndoc)", false,
         {{kBase + 10, "CRtfDriver.treeWalkerBuild", "Wrong node type in c) ;stray"}}},
        {"WrongSyntax", "(doc\n(r\n(c\n(row x\nc)\nr)\ndoc)", false,
         {{kBase + 11,
           "sLine is neither a recognized node nor a leaf\r\nsLeaf = (row x\r\nCRtfDriver.treeWalkerBuild",
           "(row x has a wrong syntax"}}},
        {"LeafGivenTwice", "(doc\n(r\n(c\n(cw=10)\n(cell-width=20)\nc)\nr)\ndoc)", false,
         {{457, "CRtfDriver.treeWalkerBuild", "This key is already associated with an element of this collection"}}},
        {"DocKeyword", "(doc\n(margin=5)\n(r\n(c\nc)\nr)\ndoc)", true,
         {{kBase + 6, "CRtfDriver.docWalkerSyntax", "margin isn't a valid keyword."}}},
        {"RowKeyword", "(doc\n(r\n(cw=5)\n(c\nc)\nr)\ndoc)", true,
         {{kBase + 6, "CRtfDriver.rowWalkerSyntax", "cell-width isn't a valid keyword."}}},
        {"RowWithoutCell", "(doc\n(r\n(rb=red)\nr)\ndoc)", true,
         {{kBase + 6, "CRtfDriver.rowWalkerSyntax", "Must have at least one cell."}}},
        {"CellShortKeyBeforeComment", "(doc\n(r\n(c\n(cw=10) ;narrow\nc)\nr)\ndoc)", true,
         {{kBase + 6, "CRtfDriver.cellWalkerSyntax", "cw isn't a valid keyword."}}},
        {"CellKeyInOtherCase", "(doc\n(r\n(c\n(Cell-width=10)\nc)\nr)\ndoc)", true,
         {{kBase + 6, "CRtfDriver.cellWalkerSyntax", "Cell-width isn't a valid keyword."}}},
        {"ParaWithoutText", "(doc\n(r\n(c\n(p\n(ps=title)\np)\nc)\nr)\ndoc)", true,
         {{kBase + 11, "CRtfDriver.paraWalkerSyntax", "In a para group para-text is mandatory."}}},
        {"ParaKeyword", "(doc\n(r\n(c\n(p\n(pt=x)\n(Para-style=y)\np)\nc)\nr)\ndoc)", true,
         {{kBase + 6, "CrtfDriver.paraWalkerSyntax", "Para-style isn't a valid keyword."}}},
        {"ParaWithChild", "(doc\n(r\n(c\n(p\n(pt=x)\n(doc\ndoc)\np)\nc)\nr)\ndoc)", true,
         {{kBase + 6, "CRtfDriver.paraWalkerSyntax", "A paragraph is a terminal node"}}},
        {"UnknownColour", "(doc\n(r\n(rb=sky)\n(c\nc)\nr)\ndoc)", true,
         {{kBase + 8, "CRtfDriver.treWalkerSemantic", "sky isn't a recognized color."}}},
        {"UnknownBorder", "(doc\n(r\n(c\n(cbb=fat)\nc)\nr)\ndoc)", true,
         {{kBase + 8, "CRtfDriver.treWalkerSemantic", "fat isn't a recognized border."}}},
        {"NonNumericDocValue", "(doc\n(paper-width=wide)\n(r\n(c\nc)\nr)\ndoc)", true,
         {{kBase + 8, "CRtfDriver.treeWalkerSemantic", "Value for paper-width should be numeric."},
          {13, "CRtfDriver.treeWalkerRtf", "Type mismatch"}}},
        {"NonNumericWidthUnchecked", "(doc\n(r\n(c\n(cw=wide)\nc)\nr)\ndoc)", false,
         {{13, "CRtfDriver.treeWalkerRtf", "Type mismatch"}}},
        {"NodeOutOfContext", "(r\n(c\n(p\np)\nc)\nr)", true,
         {{kBase + 2, "CRtfDriver.AnalyseData",
           "The provided file isn't a correct rtfspec file.\r\n\r\n(r\n(c\n(p\np)\nc)\nr)"},
          kMissingElements,
          kNotFirst,
          {kBase + 11, "CRtDriver.treeWalkerSemantic", "2001\r\nInvalid node declaration in this context"}}},
        {"RowKeyTwice", "(doc\n(r\n(row-key=x)\n(c\nc)\nr)\n(r\n(row-key=X)\n(c\nc)\nr)\ndoc)", false,
         {{457, "CRtfTableRows.Add", "This key is already associated with an element of this collection"}}},
        {"CellKeyTwice", "(doc\n(r\n(c\n(cell-key=x)\nc)\n(c\n(cell-key=x)\nc)\nr)\ndoc)", false,
         {{457, "CRtfTableCells.Add", "This key is already associated with an element of this collection"}}},
        {"WellFormed", "(doc\n(r\n(c\n(p\n(pt=x)\np)\nc)\nr)\ndoc)", true, {}},
    };
}

// The fixture only carries the ErrorCase; each test builds its own CRtfDriver, so no errors carry
// over between cases.
class DriverErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DriverErrors, AreRaisedWithNumberSourceAndText) {
    const ErrorCase& c = GetParam();
    CRtfDriver driver;
    // The mode must be set before parsing, since it decides which checks run.
    driver.SetErroneousInput(c.erroneousInput);
    driver.ParseFromMemmory(c.spec);
    // Stopping on a count mismatch lets the loop index both vectors up to expected.size(); each
    // EXPECT streams i to name the failing entry.
    ASSERT_EQ(driver.Errors().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(driver.Errors()[i].code, c.expected[i].number) << i;
        EXPECT_EQ(driver.Errors()[i].source, c.expected[i].source) << i;
        EXPECT_EQ(driver.Errors()[i].message, c.expected[i].description) << i;
    }
}

// The lambda turns each case's name field into the generated test name.
INSTANTIATE_TEST_SUITE_P(Table, DriverErrors, testing::ValuesIn(errorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

// ParseFile reports bad paths only through its returned Status: the empty path, a missing file and
// a folder all fail while Errors() stays empty, then a valid file parses.
TEST(DriverErrors, ParseFileReportsBadPathsToTheCaller) {
    vb::test::TempDir dir;
    CRtfDriver driver;
    // Both path failures share this source and the offset 3; only the message differs.
    const std::string source = "Error: eWrongPath" + kCrLf + "CRtfDriver.ParseFile";
    const Status empty = driver.ParseFile("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), (designError(kBase + 3, source, "Path is empty!")));
    const auto missing = dir / "missing.rtfspec";
    const Status absent = driver.ParseFile(missing);
    ASSERT_FALSE(absent);
    // The message quotes the path as string() renders it, so the expected text is built from the
    // same path.
    EXPECT_EQ(absent.error(), (designError(kBase + 3, source, missing.string() + " doesn't exist or is unreacheable")));
    EXPECT_FALSE(driver.ParseFile(dir.path()));  // a folder is no file
    EXPECT_TRUE(driver.Errors().empty());

    // One row with one empty cell is the smallest spec that passes the required-elements check.
    vb::test::writeFile(dir / "ok.rtfspec", "(doc\n(r\n(c\nc)\nr)\ndoc)\n");
    ASSERT_TRUE(driver.ParseFile(dir / "ok.rtfspec"));
    EXPECT_EQ(driver.RtfObject().TableRows().Count(), 1);
}

// The extension check is case-sensitive: .RTFSS is rejected with offset 2 despite valid content,
// .rtfss loads, and a missing .rtfss fails with code 53.
TEST(DriverErrors, StyleSheetFileNeedsTheRtfssExtension) {
    vb::test::TempDir dir;
    CRtfDriver driver;
    const auto wrong = dir / "sheet.RTFSS";
    vb::test::writeFile(wrong, "{name: x; style-def: s; format: \\b}");
    const Status status = driver.SetStyleSheetFile(wrong);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(),
              (designError(kBase + 2, "CRtfDriver.StyleSheetFile", wrong.string() + " isn't a valid stylesheet.")));
    // The rejected file leaves the document without a loaded sheet.
    EXPECT_FALSE(driver.RtfObject().StyleSheetOk());

    const auto right = dir / "sheet.rtfss";
    vb::test::writeFile(right, "{name: x; style-def: s; format: \\b}");
    ASSERT_TRUE(driver.SetStyleSheetFile(right));
    // StyleSheetFile() keeps the path as string() gives it.
    EXPECT_EQ(driver.StyleSheetFile(), right.string());
    EXPECT_TRUE(driver.RtfObject().StyleSheetOk());

    // Here the extension passes, so the failure comes from reading the file and carries a plain 53
    // with no design offset; unlike a sheet with bad content, it also leaves the earlier good
    // sheet no longer counted as loaded.
    const Status missing = driver.SetStyleSheetFile(dir / "gone.rtfss");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, 53);
    EXPECT_FALSE(driver.RtfObject().StyleSheetOk());
}

// A sheet text that LoadStyleSheetFromMemmory must reject and the exact message it must give.
struct StyleSheetErrorCase {
    const char* name;
    const char* sheet;
    const char* description;
};

class StyleSheetErrors : public testing::TestWithParam<StyleSheetErrorCase> {};

// Loads a good sheet first so the failed load can be compared against it; every sheet error shares
// code 445 and one source, and only the message differs per case.
TEST_P(StyleSheetErrors, AreRaisedToTheCallerWith445) {
    CRtfDoc doc;
    ASSERT_TRUE(doc.LoadStyleSheetFromMemmory("{name: kept; style-def: s; format: \\b}"));
    const Status status = doc.LoadStyleSheetFromMemmory(GetParam().sheet);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, 445);
    EXPECT_EQ(status.error().source, "CRtfGrpStyleSheetTable.loadStyleSheetFromMemory");
    EXPECT_EQ(status.error().message, GetParam().description);
    // A sheet with an error leaves the one loaded before as it was.
    EXPECT_TRUE(doc.StyleSheetOk());
    // Positions are 1-based, so the only style of the first sheet sits at 1.
    EXPECT_EQ(doc.StyleSheetTable().ParagraphStyles().positionOf("kept"), 1);
}

// Keywords and values are reported in lower case whatever their spelling (Colour, Paragraph), name
// must open a block, an error in a later block rejects the whole text, and only the style-def
// value error lacks the 'Error while processing stylesheet.' prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, StyleSheetErrors,
    testing::Values(
        StyleSheetErrorCase{"NameNotFirst", "{style-def: s; name: x}",
                            "Error while processing stylesheet.\r\nstyle-def is not a valid keyword."},
        StyleSheetErrorCase{"UnknownKeyword", "{name: x}{name: y; Colour: red}",
                            "Error while processing stylesheet.\r\ncolour is not a valid keyword."},
        StyleSheetErrorCase{"StyleDefValue", "{name: x; style-def: Paragraph}",
                            "paragraph is not a valid value for style-def"},
        StyleSheetErrorCase{"AdditiveValue", "{name: x; style-def: cs; additive: maybe}",
                            "Error while processing stylesheet.\r\nmaybe is not a valid value for additive"}),
    [](const testing::TestParamInfo<StyleSheetErrorCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vb::document
