// Our RTF must open in real word processors: LibreOffice converts composed
// documents to text, and every paragraph must come out, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/builtin_designs.h"
#include "document/rtf_driver.h"
#include "process_helpers.h"
#include "support/test_support.h"

namespace vb::document {
namespace {

// The document's text as LibreOffice reads it, or nothing when it cannot.
std::string convertWithLibreOffice(const vb::test::TempDir& dir, CRtfDoc& doc) {
    const auto rtf = dir / "document.rtf";
    EXPECT_TRUE(doc.Commit(rtf));
    const int status = testing_support::run(
        "timeout", {"300", "soffice", "--headless", "-env:UserInstallation=file://" + (dir / "profile").string(),
                    "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.path().string(), rtf.string()},
        dir / "soffice.out", dir / "soffice.err");
    EXPECT_EQ(status, 0) << vb::test::readFile(dir / "soffice.err");
    std::string text = vb::test::readFile(dir / "document.txt");
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // byte-order mark
    return text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) result.push_back(line);
        start = end + 1;
    }
    return result;
}

class LibreOfficeReads : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::onPath("soffice")) {
            GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this test";
        }
    }
    vb::test::TempDir dir;
};

TEST_F(LibreOfficeReads, EveryParagraphOfADesignInOrder) {
    CRtfDriver driver;
    driver.SetErroneousInput(true);
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet()));
    driver.ParseFromMemmory(
        "(doc\n"
        "(r\n(rbb=thin)\n(c\n(cs=dark)\n(p\n(ps=name)\n(pt=Jane Doe)\np)\nc)\nr)\n"
        "(r\n(c\n(cw=20)\n(p\n(pt=1999 <icon=> 2004)\np)\nc)\n"
        "(c\n(p\n(ps=job_title)\n(pt=<em=Manager> at <place=Acme>)\np)\n(p\n(ps=smallBullet)\n(pt=Raised sales 40%)\np)\nc)\n"
        "(c\n(cell-key=notes)\n(cb=light-yellow)\n(p\n(para-key=note)\n(pt=note)\np)\nc)\nr)\n"
        "doc)\n");
    ASSERT_TRUE(driver.Errors().empty());
    CRtfTableCell* notes = driver.RtfObject().TableRows().Item(2)->TableCells().Item("notes");
    ASSERT_NE(notes, nullptr);
    notes->Paragraphs().Item("note")->SetPlainText("C:\\new {draft}");
    notes->Paragraphs().Add()->SetPlainText("\xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC");  // Łódź 東京

    EXPECT_EQ(lines(convertWithLibreOffice(dir, driver.RtfObject())),
              (std::vector<std::string>{"Jane Doe", "1999 \xE2\x97\x8F 2004",  // the icon, U+25CF black circle
                                        "Manager at Acme", "Raised sales 40%", "C:\\new {draft}", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC"}));
}

TEST_F(LibreOfficeReads, ThePackageReport) {
    CRtfDriver driver;
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet()));
    driver.ParseFromMemmory(packageReportSpec());
    CRtfDoc& doc = driver.RtfObject();
    const auto fill = [&doc](const char* row, const std::string& text, const char* style = "") {
        CRtfParagraph* paragraph = doc.TableRows().Item(row)->TableCells().Item("text")->Paragraphs().AddHead();
        paragraph->SetText(text);
        paragraph->SetStyle(style);
    };
    fill("title", "\\par Presentation Package Report\\par ", "title");
    fill("name", "Acme application", "header");
    fill("dispatch-type", "<em=Respond to a want ad>");
    fill("job-title", "<em=Job title: ><cite= Engineer>");
    fill("created", "<em=Created:\t><cite=Friday, December 11, 2026>");
    fill("sent", "<em=Printed:\t><warning=This presentation package hasn't been printed yet.>");
    ASSERT_TRUE(doc.TableRows().Remove("ref-code"));

    EXPECT_EQ(lines(convertWithLibreOffice(dir, doc)),
              (std::vector<std::string>{"Presentation Package Report", "Acme application", "Respond to a want ad",
                                        "Job title:  Engineer", "Created:\tFriday, December 11, 2026",
                                        "Printed:\tThis presentation package hasn't been printed yet."}));
}

// A design of our own (A4, coloured cells, rows of different columns, every
// kind of style, symbol-font icons, values that look like numbers) as a
// reader sees it in LibreOffice's PDF.
TEST_F(LibreOfficeReads, ADesignLooksAsDesigned) {
    if (!testing_support::onPath("pdftotext") || !testing_support::onPath("pdftoppm")) GTEST_SKIP() << "poppler-utils";
    CRtfDriver driver;
    driver.SetErroneousInput(true);
    ASSERT_TRUE(driver.LoadStyleSheetFromMemmory(dispatchInfoStyleSheet()));
    ASSERT_TRUE(driver.ParseFile(std::filesystem::path(VB_DOCUMENT_TEST_DATA) / "sample-design.rtfspec"));
    for (const Error& error : driver.Errors()) ADD_FAILURE() << error.source << ": " << error.message;
    ASSERT_TRUE(driver.Commit(dir / "design.rtf"));
    const auto pdf = testing_support::convertWithLibreOffice(dir.path(), dir / "design.rtf", "pdf", ".pdf");
    ASSERT_FALSE(pdf.empty());
    const auto words = testing_support::pdfWords(pdf);
    const auto word = [&words](const std::string& text) {
        const testing_support::PdfWord found = testing_support::findWord(words, text);
        EXPECT_FALSE(found.text.empty()) << text << " is missing";
        return found;
    };

    // Text in order, numbers as written, the icons as the glyphs they are.
    std::vector<double> tops;
    for (const char* text : {"Kowalczyk", "Alder", "Experience", "Senior", "Cut", "Education", "Accounting", "References"})
        tops.push_back(word(text).yMin);
    for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_GE(tops[i], tops[i - 1] - 5) << i;  // 5: one line's styles
    for (const char* text : {"0612345678", "+15551234567", "02139", "$3.50", "12E4", "(Portland),"}) word(text);
    EXPECT_GE(std::count_if(words.begin(), words.end(), [](const auto& w) { return w.text == "\xE2\x97\x8F"; }), 3)
        << "the black-circle icons";

    // Headings and job titles at their own sizes (12 and 10 points against
    // 10-point text), in a sans-serif face.
    const double body = word("Portland").height();
    EXPECT_NEAR(word("Experience").height() / body, 1.2, 0.1);
    EXPECT_NEAR(word("Senior").height() / body, 1.0, 0.1);
    EXPECT_NEAR(word("Kowalczyk").height() / body, 2.4, 0.2);
    for (const std::string& font : testing_support::pdfFonts(pdf)) {
        EXPECT_EQ(font.find("Serif"), std::string::npos) << font;
        EXPECT_EQ(font.find("Times"), std::string::npos) << font;
        EXPECT_EQ(font.find("OpenSymbol"), std::string::npos) << font;
    }

    // Columns where the design puts them on A4, in points: the 1134-twip
    // margin, 25 % of the 9638-twip text width. Word processors draw a row
    // half a cell gap (70 twips) left of the margin, so text starts at a
    // cell's boundary.
    const double left = 1134 / 20.0, textWidth = 9638 / 20.0, gap = 70 / 20.0;
    EXPECT_NEAR(word("Experience").xMin, left, 1.5);
    EXPECT_NEAR(word("Senior").xMin, left + 0.25 * textWidth, 1.5);
    EXPECT_NEAR(word("maria.k@example.com").xMax, left + textWidth - 2 * gap, 1.5);  // right-aligned
    // A row without widths spans this paper's text width (not Letter's):
    // its centred text sits in the middle of A4's text column.
    const auto references = word("References"), request = word("request");
    EXPECT_NEAR((references.xMin + request.xMax) / 2, left + textWidth / 2 - gap, 1.5);

    // The cells' colours: navy title row, light-blue contact row, light-yellow footer.
    const auto page = testing_support::firstPage(pdf, 40);
    EXPECT_GT(page.count(0, 0, 128), 2000);
    EXPECT_GT(page.count(173, 216, 230), 500);
    EXPECT_GT(page.count(255, 255, 224), 500);
}

}  // namespace
}  // namespace vb::document
