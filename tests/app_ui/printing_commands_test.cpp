// The label database at first start, the sheet chooser of the labels view,
// the print commands of the main window on the shown document, and Print
// with the package choice on the open package.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/ui/list_bar.h"
#include "app/ui/package_views.h"
#include "app/ui/main_window.h"
#include "window_parts.h"
#include "app/ui/qt_settings.h"
#include "app/ui/shell.h"
#include "app/ui/view_rules.h"
#include "editing/ui/rich_text_editor.h"
#include "package/package_store.h"
#include "foundation/text_table.h"
#include "printing/builtin_labels.h"
#include "printing/ui/labels_display.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_dialog.h"
#include "shell_fixture.h"
#include "support/test_support.h"

namespace vb::app::ui {
namespace {

namespace fs = std::filesystem;
using C = Command;

// Errors the program reports fail the test.
class PrintingShellTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Every test here starts from a shell already running with no command line.
        ASSERT_TRUE(start(""));
    }
    // errors is filled by the fixture's hooks; anything in it fails the test, even if every other
    // check passed.
    void TearDown() override { EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString(); }
};

TEST_F(PrintingShellTest, TheLabelDatabaseIsMadeAtFirstStartAndShownInTheLabelsView) {
    // The label database file is written at first start under the test folder.
    EXPECT_TRUE(fs::exists(dir / "data/i18n/us/etq/etq.mst"));
    ASSERT_NE(shell->labels(), nullptr);
    // One record per built-in label sheet.
    EXPECT_EQ(shell->labels()->Count(), static_cast<int>(printing::BuiltinLabels().size()));
    FMain& window = *shell->window();
    listBarOf(window)->clickItem(QStringLiteral("labels"));
    ASSERT_NE(window.labelDisplay(), nullptr);
    EXPECT_TRUE(window.labelDisplay()->isVisible());
    EXPECT_EQ(window.labelDisplay()->list()->count(), shell->labels()->Count());
    EXPECT_FALSE(window.labelDisplay()->sample()->pixmap().isNull());
}

TEST_F(PrintingShellTest, ThePrintCommandsWorkOnTheShownDocument) {
    FMain& window = *shell->window();
    // The start page is a document: it can be printed and previewed, and
    // it takes a page set-up.
    EXPECT_TRUE(window.action(C::Print)->isEnabled());
    EXPECT_TRUE(window.action(C::PrintPreview)->isEnabled());
    EXPECT_TRUE(window.action(C::PageSetup)->isVisible());

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("start.pdf"));
    printing::ui::DocumentPrintCommands& commands = *window.printCommands();
    // With no printers the program reports a misconfigured printer but still prints to the PDF
    // path.
    commands.printers = [] { return QStringList(); };
    QStringList messages;
    commands.message = [&](const QString& title, const QString&, bool) { messages << title; };
    // The modal print dialog is replaced: it is prepared, set to two copies, and its choice is
    // handed back as if OK were pressed.
    commands.runPrintDialog = [](printing::ui::CPrint& dialog, printing::ui::PrintChoice& choice, bool package) {
        dialog.prepare(package, true);
        dialog.copiesBox()->setValue(2);
        choice = dialog.choice();
        return true;
    };
    commands.pdfPath = [&] { return pdf; };
    window.action(C::Print)->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Your printer isn't correctly configured")});
    EXPECT_EQ(commands.lastOutcome().result, printing::ui::PrintResult::Printed);
    // Two copies still count as one print job.
    EXPECT_EQ(commands.lastOutcome().jobs, 1);
    // More than 1000 bytes shows the file holds a printed page, not just an empty file.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // The window is enabled again after printing.
    EXPECT_TRUE(window.isEnabled());

    // Page setup reaches the shown document.
    commands.runPageSetup = [](QPageLayout& layout) {
        // A4 with 50-point margins: 50 pt × 20 = 1000 twips, and 595.28 pt × 20 ≈ 11906 twips for
        // the width.
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(50, 50, 50, 50), QPageLayout::Point);
        return true;
    };
    window.action(C::PageSetup)->trigger();
    EXPECT_NEAR(documentOf(window)->pageSetup().widthTwips, 11906, 2);
    EXPECT_EQ(documentOf(window)->pageSetup().leftMarginTwips, 1000);

    // The labels view has no document to print without a package.
    listBarOf(window)->clickItem(QStringLiteral("labels"));
    // With no package open the labels view hides the preview and print commands.
    EXPECT_FALSE(window.action(C::PrintPreview)->isVisible());
    EXPECT_FALSE(window.action(C::Print)->isVisible());
}

// A want-ad package opened in the window prints its résumé, its letter and
// its one label into one PDF file, and records the print date.
class PackagePrintingShellTest : public ShellFixture {};

TEST_F(PackagePrintingShellTest, PrintWithThePackageChoicePrintsTheOpenPackage) {
    package::PackageData data;
    data.name = "Acme";
    data.kind = package::kWantAd;
    data.createDate = "20261213";
    // Label id 1 together with the first built-in label's name ties the package to that sheet.
    data.labelId = 1;
    data.labelName = printing::BuiltinLabels().front().Name;
    data.resume = "{\\rtf1\\ansi Resumemarker of Maria\\par}";
    data.cover = "{\\rtf1\\ansi Dear Ms. Bell:\\par Lettermarker about the position.\\par}";
    data.facts = {"Sales Engineer", "SE-42", "Daily News", "Acme Tools", "Ann Bell", "Recruiter", "1 Main St\nSpringfield"};
    data.targets = {{2, "Acme Tools"}};
    fs::create_directories(root() / "d");
    ASSERT_TRUE(package::PackageStore(root() / "d").Save(data).ok());
    ASSERT_TRUE(start(""));
    CShell& shell = *this->shell;
    ASSERT_TRUE(shell.packageViews()->OpenDispatch("Acme"));
    // A package never printed has no print date.
    ASSERT_TRUE(shell.dispatch()->PrintDate().empty());

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("package.pdf"));
    printing::ui::DocumentPrintCommands& commands = *shell.window()->printCommands();
    // A single named printer, so the PDF entry is the last one in the printer box.
    commands.printers = [] { return QStringList{QStringLiteral("Office")}; };
    commands.runPrintDialog = [](printing::ui::CPrint& dialog, printing::ui::PrintChoice& choice, bool package) {
        EXPECT_TRUE(package);
        dialog.prepare(package, true);
        dialog.packageChoice()->setChecked(true);
        dialog.printerBox()->setCurrentIndex(dialog.printerBox()->count() - 1);  // the PDF file
        choice = dialog.choice();
        return true;
    };
    commands.pdfPath = [&] { return pdf; };
    QStringList questions;
    // Printing the package asks once whether to print the labels; the answer is yes.
    commands.askToPrintLabels = [&](const QString& question) {
        questions << question;
        return true;
    };
    shell.window()->action(C::Print)->trigger();
    // Three jobs: résumé, letter and one label sheet.
    EXPECT_EQ(commands.lastPackageOutcome().jobs, 3);
    EXPECT_TRUE(commands.lastPackageOutcome().errors.empty());
    EXPECT_EQ(questions.size(), 1);
    const std::string text = vb::test::readFile(pdf.toStdString());
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    int pages = 0;
    // The newline after "/Type /Page" keeps "/Type /Pages" from being counted, so only page
    // objects are counted.
    for (std::size_t at = text.find("/Type /Page\n"); at != std::string::npos; at = text.find("/Type /Page\n", at + 1)) ++pages;
    EXPECT_EQ(pages, 3);  // résumé, letter, the sheet with the one label
    EXPECT_FALSE(shell.dispatch()->PrintDate().empty());
    // Recording the print date marks the package changed.
    EXPECT_TRUE(shell.dispatch()->IsDirty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace vb::app::ui
