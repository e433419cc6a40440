// Printing documents: every page on the document's own paper, copies,
// Cancel within a page, the progress window, and the print command of the
// main window with its dialog, its messages and the PDF target.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "editing/ui/rich_text_editor.h"
#include "pdf_text.h"
#include "printing/ui/document_print.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_dialog.h"
#include "printing/ui/print_progress.h"
#include "support/program_texts.h"

namespace vb::printing::ui {
namespace {

// A document of `pages` pages, each starting with "PageN".
void fill(editing::RichTextEditor& editor, int pages, int widthTwips = 12240, int heightTwips = 15840) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw%1\\paperh%2\\margl1440\\margr1440"
                                 "\\margt1440\\margb1440 ")
                      .arg(widthTwips)
                      .arg(heightTwips);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) rtf += QStringLiteral("\\page ");
        rtf += QStringLiteral("\\f0\\fs24 Page%1 of the document.\\par ").arg(page);
    }
    rtf += u'}';
    ASSERT_TRUE(editor.load(rtf.toUtf8(), editing::TextFormat::Rtf));
    ASSERT_EQ(editor.pageCount(), pages);
}

QStringList pageMarkers(const QString& pdf) {
    QStringList markers;
    for (const test::PdfWord& word : test::pdfWords(pdf)) {
        if (word.text.startsWith(QLatin1String("Page"))) markers << QStringLiteral("%1:%2").arg(word.page).arg(word.text);
    }
    return markers;
}

TEST(DocumentPrint, EachDocumentPrintsOnItsOwnPaper) {
    QTemporaryDir dir;
    struct Paper {
        const char* name;
        int width, height;  // twips
        QSizeF points;
    } papers[] = {{"Letter", 12240, 15840, {612, 792}}, {"A4", 11906, 16838, {595.3, 841.9}},
                  {"Legal", 12240, 20160, {612, 1008}}};
    for (const Paper& paper : papers) {
        editing::RichTextEditor editor;
        fill(editor, 2, paper.width, paper.height);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(paper.name)));
        const PrintOutcome outcome = PrintDocumentToPdf(editor, pdf);
        EXPECT_EQ(outcome.result, PrintResult::Printed) << paper.name;
        const test::PdfPages pages = test::pdfPages(pdf);
        EXPECT_EQ(pages.count, 2) << paper.name;
        EXPECT_NEAR(pages.size.width(), paper.points.width(), 1) << paper.name;
        EXPECT_NEAR(pages.size.height(), paper.points.height(), 1) << paper.name;
        EXPECT_EQ(pageMarkers(pdf), (QStringList{QStringLiteral("1:Page1"), QStringLiteral("2:Page2")})) << paper.name;
    }
}

TEST(DocumentPrint, CopiesAndProgress) {
    QTemporaryDir dir;
    editing::RichTextEditor editor;
    fill(editor, 2);
    QStringList reports;
    PrintFeedback feedback;
    feedback.report = [&](int copy, int copies, int percent) {
        reports << QStringLiteral("%1 %2").arg(CopyCaption(vb::test::programTexts(), copy, copies)).arg(percent);
    };
    const QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    EXPECT_EQ(PrintDocumentToPdf(editor, pdf, 3, feedback).result, PrintResult::Printed);
    EXPECT_EQ(reports, (QStringList{QStringLiteral("Copy 1 of 3 33"), QStringLiteral("Copy 2 of 3 66"),
                                    QStringLiteral("Copy 3 of 3 99")}));
    EXPECT_EQ(pageMarkers(pdf), (QStringList{"1:Page1", "2:Page2", "3:Page1", "4:Page2", "5:Page1", "6:Page2"}));
}

TEST(DocumentPrint, CancelStopsWithinAPageAndDiscardsTheJob) {
    QTemporaryDir dir;
    editing::RichTextEditor editor;
    fill(editor, 3);
    int pagesAsked = 0;
    PrintFeedback feedback;
    // Cancel during the second copy, before its second page.
    feedback.cancelled = [&] { return ++pagesAsked > 3 + 1 + 2; };
    const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
    const PrintOutcome outcome = PrintDocumentToPdf(editor, pdf, 3, feedback);
    EXPECT_EQ(outcome.result, PrintResult::Cancelled);
    EXPECT_EQ(outcome.jobs, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintDialog, ChoicesFollowWhatCanBePrinted) {
    CPrint dialog(vb::test::programTexts(), {QStringLiteral("Office")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print  <Office>"));
    EXPECT_EQ(dialog.printerBox()->count(), 2);

    dialog.prepare(true, true);
    EXPECT_TRUE(dialog.currentDocumentChoice()->isChecked());
    EXPECT_TRUE(dialog.copiesBox()->isEnabled());
    EXPECT_FALSE(dialog.resumesBox()->isEnabled());
    dialog.copiesBox()->setValue(4);
    PrintChoice choice = dialog.choice();
    EXPECT_EQ(choice.targets, (std::set<int>{kCurrentDocument}));
    EXPECT_EQ(choice.copies, 4);
    EXPECT_EQ(choice.printer, QStringLiteral("Office"));

    dialog.packageChoice()->setChecked(true);
    EXPECT_FALSE(dialog.copiesBox()->isEnabled());
    for (QCheckBox* box : {dialog.resumesBox(), dialog.coverLettersBox(), dialog.labelsBox()}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isChecked());
    }
    dialog.resumesBox()->setChecked(false);
    dialog.labelsBox()->setChecked(false);
    dialog.coverLettersBox()->setChecked(false);  // the last one stays ticked
    EXPECT_TRUE(dialog.coverLettersBox()->isChecked());
    EXPECT_EQ(dialog.choice().targets, (std::set<int>{kCoverLetters}));

    dialog.printerBox()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.choice().printer.isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print  <Print to PDF file>"));

    CPrint noPackage(vb::test::programTexts(), {});
    noPackage.prepare(false, true);
    EXPECT_FALSE(noPackage.packageChoice()->isEnabled());
    CPrint labelsView(vb::test::programTexts(), {});
    labelsView.prepare(true, false);
    EXPECT_FALSE(labelsView.currentDocumentChoice()->isEnabled());
    EXPECT_TRUE(labelsView.packageChoice()->isChecked());
}

// The main window's print command with its windows replaced.
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        commands = std::make_unique<DocumentPrintCommands>(vb::test::programTexts(), window, display, worker);
        commands->printers = [this] { return systemPrinters; };
        commands->message = [this](const QString& title, const QString& text, bool error) {
            messages << title + u'|' + text.trimmed() + (error ? QStringLiteral("|error") : QString());
        };
        commands->runPrintDialog = [this](CPrint& dialog, PrintChoice& choice, bool package) {
            dialogShown = true;
            dialog.prepare(package, true);
            dialog.copiesBox()->setValue(copies);
            dialog.printerBox()->setCurrentIndex(dialog.printerBox()->count() - 1);  // the PDF file
            choice = dialog.choice();
            return true;
        };
        commands->pdfPath = [this] { return pdf; };
    }

    QTemporaryDir dir;
    QWidget window;
    editing::RichTextEditor display{&window};
    editing::RichTextEditor worker{&window};
    std::unique_ptr<DocumentPrintCommands> commands;
    QStringList systemPrinters;
    QStringList messages;
    bool dialogShown = false;
    int copies = 1;
    QString pdf = dir.filePath(QStringLiteral("out.pdf"));
};

TEST_F(PrintCommandTest, WithoutAPrinterTheUserIsToldAndCanPrintToPdf) {
    fill(display, 2);
    copies = 2;
    commands->Print();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Your printer isn't correctly configured|Problem getting printer information "
                                          "from the system. Make sure the printer is set up correctly.|error"));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(commands->lastOutcome().result, PrintResult::Printed);
    EXPECT_EQ(test::pdfPages(pdf).count, 4);
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(PrintCommandTest, AnEmptyDocumentIsNotPrinted) {
    systemPrinters = {QStringLiteral("Office")};
    commands->Print();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Vitabrook|Error while printing the document.")});
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommandTest, CancelInTheProgressWindowLeavesTheWindowUsable) {
    systemPrinters = {QStringLiteral("Office")};
    fill(display, 3);
    copies = 5;
    bool disabledWhilePrinting = false;
    commands->progressShown = [&](CPrintProgress& progress) {
        disabledWhilePrinting = !window.isEnabled();
        progress.cancelButton()->click();
    };
    commands->Print();
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_EQ(commands->lastOutcome().result, PrintResult::Cancelled);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PrintCommandTest, PageSetupChangesTheShownDocument) {
    fill(display, 1);
    commands->runPageSetup = [](QPageLayout& layout) {
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(36, 18, 36, 18),
                             QPageLayout::Point);
        return true;
    };
    commands->PageSetup();
    const editing::PageSetup setup = display.pageSetup();
    EXPECT_NEAR(setup.widthTwips, 16838, 2);
    EXPECT_NEAR(setup.heightTwips, 11906, 2);
    EXPECT_EQ(setup.leftMarginTwips, 720);
    EXPECT_EQ(setup.topMarginTwips, 360);

    commands->runPageSetup = [](QPageLayout&) { return false; };
    commands->PageSetup();
    EXPECT_NEAR(display.pageSetup().widthTwips, 16838, 2);
}

}  // namespace
}  // namespace vb::printing::ui
