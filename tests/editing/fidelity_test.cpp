// Load -> save in the editor is a fixed point, in content and in look: for
// the career report, the package report, a design of our own and the
// program's pages, the pages drawn before and after one load/save cycle
// match, a second save writes the same bytes, and the runs keep the
// formatting their character styles give them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "career/career_report.h"
#include "document/builtin_designs.h"
#include "document/rtf_driver.h"
#include "editing/ui/document_formats.h"
#include "editing/ui/document_printer.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/rtf_document_writer.h"
#include "foundation/clock.h"
#include "foundation/resources.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"

namespace vb::editing {
namespace {

using namespace std::chrono;

// A career record with every section, the way the wizard stores it.
isis::Record careerRecord() {
    isis::Record record(1);
    record.add(10, "^dDr.^nAnn^aBell^sJr.");
    record.add(14, "^s12 Oak St^z02139^vTempe^pAZ^cUnited States");
    record.add(20, "^tMobile^z0612345678");
    record.add(24, "ann@example.org");
    record.add(26, "https://ann.example.org");
    record.add(41, "^a1994^bBA in Information Systems^cState University^g3.50^o4");
    record.add(50, "Analyst with ten years in audit.");
    record.add(52, "^aSales^jManager^cAcme^eLed team\r\nHired staff^b2000^fPresent^qDoubled sales");
    record.add(54, "^dMr.^nCarl^aDunn^jDirector^cAcme^p555-0111^ecarl@example.org");
    record.add(62, "^aBell, A.^dOn ledgers^sJournal of Accounts");
    record.add(67, "Employee of the year");
    record.add(101, "t");
    record.add(102, "nil");
    record.add(103, "t");
    return record;
}

// Builds the report from the record above with an in-memory settings store holding one created
// section, a fixed clock so nothing in the output depends on when the test runs, and the string
// table from resources. A failed build is recorded as a failure and yields an empty array, so the
// caller's load assertion stops that document instead of the code dereferencing an error result.
QByteArray careerReport() {
    foundation::MemorySettings settings;
    EXPECT_TRUE(settings.CreateSection("Conf"));
    const foundation::FixedClock clock{year{2026} / December / 12};
    const foundation::StringTable texts = *foundation::StringTable::FromResource();
    const auto rtf = career::CareerReport(settings, clock, texts).Build(careerRecord());
    EXPECT_TRUE(rtf.ok()) << rtf.message();
    return QByteArray::fromStdString(rtf.ok() ? *rtf : std::string());
}

// Parses the package report spec against the dispatch info style sheet, then puts one paragraph at
// the head of the "text" cell of each of four named table rows before serialising the whole driver
// contents.
QByteArray packageReport() {
    document::CRtfDriver driver;
    EXPECT_TRUE(driver.LoadStyleSheetFromMemmory(document::dispatchInfoStyleSheet()));
    driver.ParseFromMemmory(document::packageReportSpec());
    document::CRtfDoc& doc = driver.RtfObject();
    const auto fill = [&doc](const char* row, const std::string& text, const char* style = "") {
        document::CRtfParagraph* paragraph = doc.TableRows().Item(row)->TableCells().Item("text")->Paragraphs().AddHead();
        paragraph->SetText(text);
        paragraph->SetStyle(style);
    };
    fill("title", "\\par Presentation Package Report\\par ", "title");
    fill("name", "Acme application", "header");
    fill("job-title", "<em=Job title: ><cite= Engineer>");
    fill("sent", "<em=Printed:\t><warning=This presentation package hasn't been printed yet.>");
    return QByteArray::fromStdString(driver.Contents());
}

// Parses the design file from the test data folder with SetErroneousInput(true) set first, and
// still requires the driver's error list to be empty afterwards.
QByteArray sampleDesign() {
    document::CRtfDriver driver;
    driver.SetErroneousInput(true);
    EXPECT_TRUE(driver.LoadStyleSheetFromMemmory(document::dispatchInfoStyleSheet()));
    EXPECT_TRUE(driver.ParseFile(std::filesystem::path(VB_DOCUMENT_TEST_DATA) / "sample-design.rtfspec"));
    EXPECT_TRUE(driver.Errors().empty());
    return QByteArray::fromStdString(driver.Contents());
}

// The pages as the printer draws them, at 60 dots per inch.
std::vector<QImage> pages(QTextDocument& document) {
    // Each page becomes an image at 60 dots per inch, with 1440 twips to the inch: a 12240 by
    // 15840 twip page gives 12240 * 60 / 1440 = 510 by 660 pixels, and integer division drops any
    // fraction.
    const PageSetup setup = pageSetupOf(document);
    std::vector<QImage> result;
    for (int page = 1; page <= documentPageCount(document); ++page) {
        QImage image(setup.widthTwips * 60 / 1440, setup.heightTwips * 60 / 1440, QImage::Format_RGB32);
        // 60 / 0.0254 is about 2362 dots per meter, so the resolution the image reports matches
        // the 60 dpi its pixel size was computed for.
        image.setDotsPerMeterX(static_cast<int>(60 / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(60 / 0.0254));
        image.fill(Qt::white);
        EXPECT_TRUE(printDocumentPage(document, page, image));
        result.push_back(image);
    }
    return result;
}

// The share of pixels that differ noticeably between two pictures.
double difference(const QImage& a, const QImage& b) {
    // Images of different sizes count as entirely different, which is above any threshold the
    // tests use.
    if (a.size() != b.size()) return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts only when its red, green and blue differences add up to more than 96.
            // White (255,255,255) against (200,200,200) sums to 165 and counts; against
            // (230,230,230) it sums to 75 and does not, so slight antialiasing shifts are
            // tolerated.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

// Any pixel darker than mid grey (qGray below 128) counts as ink, so a page drawn all white
// answers false.
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

struct Document {
    std::string name;
    QByteArray rtf;
};

// Every resource listed under "pages/" is added without filtering by suffix, so each of them must
// load as RTF in the test below.
std::vector<Document> everyKindOfDocument() {
    std::vector<Document> documents = {
        {"career report", careerReport()}, {"package report", packageReport()}, {"sample design", sampleDesign()}};
    for (std::string_view name : resources::list("pages/"))
        documents.push_back({std::string(name), QByteArray::fromStdString(std::string(*resources::find(name)))});
    return documents;
}

// For each document: load, draw the pages, save, reload and draw again. The plain text and page
// count must match, and each page may differ in under 0.2% of its pixels, for example fewer than
// 673 of the 336600 pixels of a 510 by 660 page.
TEST(Fidelity, LoadAndSaveIsAFixedPointInContentAndLook) {
    for (const Document& original : everyKindOfDocument()) {
        SCOPED_TRACE(original.name);
        QTextDocument first;
        ASSERT_TRUE(loadDocument(first, original.rtf, TextFormat::Rtf));
        const std::vector<QImage> before = pages(first);
        ASSERT_FALSE(before.empty());
        EXPECT_TRUE(hasInk(before.front()));

        const QByteArray saved = writeRtf(first);
        QTextDocument second;
        ASSERT_TRUE(loadDocument(second, saved, TextFormat::Rtf));
        EXPECT_EQ(second.toPlainText(), first.toPlainText());
        const std::vector<QImage> after = pages(second);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t page = 0; page < before.size(); ++page) {
            const double share = difference(before[page], after[page]);
            EXPECT_LT(share, 0.002) << "page " << page + 1;
        }
        // Only the saved form must reproduce itself byte for byte; the original bytes may differ
        // from the first save.
        EXPECT_EQ(writeRtf(second), saved) << "a second save writes the same document";
    }
}

// The formatting of one run, by the text it holds.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    // Fragments are runs of one character format, and the first whose text contains the search
    // text wins. Text split across two differently formatted runs is not found, and a miss records
    // a failure and answers a default format.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text)) return it.fragment().charFormat();
        }
    }
    ADD_FAILURE() << text.toStdString() << " not found";
    return {};
}

// Cycle 0 checks the report as built; cycles 1 and 2 check what writeRtf produced in the cycle
// before, so the formatting must survive repeated saves, not only one.
TEST(Fidelity, CharacterStylesAddToTheFormattingOfTheirParagraph) {
    QByteArray rtf = careerReport();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        QTextDocument document;
        ASSERT_TRUE(loadDocument(document, rtf, TextFormat::Rtf));
        const QTextCharFormat url = formatOf(document, QStringLiteral("carl@example.org"));
        EXPECT_TRUE(url.fontUnderline());
        EXPECT_EQ(url.foreground().color(), QColor(0, 0, 255));
        EXPECT_DOUBLE_EQ(url.fontPointSize(), 10);
        const QTextCharFormat reference = formatOf(document, QStringLiteral("Carl Dunn"));
        EXPECT_EQ(reference.fontWeight(), QFont::Bold);
        EXPECT_EQ(reference.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(reference.fontPointSize(), 10);
        const QTextCharFormat title = formatOf(document, QStringLiteral("On ledgers"));
        EXPECT_TRUE(title.fontItalic());
        EXPECT_DOUBLE_EQ(title.fontPointSize(), 10);
        EXPECT_EQ(formatOf(document, QStringLiteral("Information Systems")).fontWeight(), QFont::Bold);
        rtf = writeRtf(document);
    }
}

TEST(Fidelity, RowsKeepTheirOwnColumnWidths) {
    // The first two rows share cell boundaries at 2410 and 8840 twips while the third uses 6265
    // and 9639, so the saved text must carry both sets of widths.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\margl1440\\margr1440\n"
        "\\trowd\\trgaph70\\cellx2410\\cellx8840\\pard\\intbl a\\cell b\\cell\\row\n"
        "\\trowd\\trgaph70\\cellx2410\\cellx8840\\pard\\intbl c\\cell d\\cell\\row\n"
        "\\trowd\\trgaph70\\cellx6265\\cellx9639\\pard\\intbl e\\cell f\\cell\\row\n}";
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, rtf, TextFormat::Rtf));
    const QByteArray saved = writeRtf(document);
    // indexOf answers -1 when the text is absent, so GE 0 checks presence, and GT checks that the
    // first occurrence of the third row's widths comes after the first occurrence of the shared
    // ones.
    const auto at = [&saved](const char* text) { return saved.indexOf(text); };
    EXPECT_GE(at("\\cellx2410\\cellx8840"), 0) << saved.toStdString();
    EXPECT_GT(at("\\cellx6265\\cellx9639"), at("\\cellx2410\\cellx8840")) << saved.toStdString();
    EXPECT_EQ(saved.count("\\row"), 3);
    // The rows stay together: no paragraph between them.
    EXPECT_EQ(saved.count("\\par\n"), 0) << saved.toStdString();
}

}  // namespace
}  // namespace vb::editing
