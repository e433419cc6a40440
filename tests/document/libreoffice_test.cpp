// Our RTF must open in real word processors: LibreOffice converts composed
// documents to text, and every paragraph must come out, in order.
#include <gtest/gtest.h>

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
              (std::vector<std::string>{"Jane Doe", "1999 \xEF\x81\xAC 2004",  // the Wingdings icon "l", U+F06C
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

}  // namespace
}  // namespace vb::document
