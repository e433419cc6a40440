/*
 * Tests CShell and its main window, each starting the program through ShellFixture on a fresh data
 * root in a temporary folder with its own ini settings file. A test starts with a command line,
 * then checks the window, the files made under the data root and the ini text written back.
 * Several close the window, reset the shell and start again over the same ini file and data root,
 * to see what a second start takes over. The CommandLineTest cases at the end check option parsing
 * alone, without a shell.
 */
#include "app/ui/shell.h"

#include <QApplication>
#include <QDir>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/command_line.h"
#include "app/ui/list_bar.h"
#include "app/ui/main_window.h"
#include "window_parts.h"
#include "app/ui/new_package_launcher.h"
#include "app/ui/package_views.h"
#include "app/ui/start_dialog.h"
#include "app/ui/preferences_dialog.h"
#include "app/ui/tip_dialog.h"
#include "app/ui/qt_settings.h"
#include "app/ui/command_catalog.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/text_table.h"
#include "help/ui/tabbed_help.h"
#include "spelling/ui/spell_checker_dialog.h"
#include "shell_fixture.h"
#include "support/test_support.h"
#include "wizard/ui/wizard.h"

namespace vb::app::ui {
namespace {

namespace fs = std::filesystem;

using ShellTest = ShellFixture;

// The first start makes the packages folder, the dispatch index and the help files under the data
// root.
TEST_F(ShellTest, FirstStartOnAnEmptyDataRoot) {
    ASSERT_TRUE(start(""));
    EXPECT_TRUE(errors.isEmpty());
    FMain& window = *shell->window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.viewState(), kStartPage);
    EXPECT_FALSE(listBarOf(window)->hasGroup("companies"));
    EXPECT_FALSE(listBarOf(window)->hasItem("guide"));
    EXPECT_TRUE(fs::is_directory(root() / "d"));
    EXPECT_TRUE(fs::exists(root() / "dispatch.fst"));
    const fs::path help = root() / "i18n/us/help-system/tevo/kq";
    EXPECT_TRUE(fs::exists(help / "library.js"));
    EXPECT_TRUE(fs::exists(help / "index.html"));
    // First run: 9525 x 6930 twips at left 0, top 180, widened as far as the
    // start page needs to show whole.
    EXPECT_GE(window.width(), 9525 / 15);
    EXPECT_EQ(window.height(), 6930 / 15);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 180 / 15));
    EXPECT_EQ(shell->startOption(), StartOption::None);
    ASSERT_NE(shell->engine(), nullptr);
    EXPECT_EQ(shell->engine()->folder(), root());
    // Start makes the data root the process's current folder.
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(root().string()));
}

TEST_F(ShellTest, ClosingWritesTheSettingsBack) {
    ASSERT_TRUE(start(""));
    // 800 by 600 pixels are stored as twips, 15 per pixel: 12000 by 9000.
    shell->window()->resize(800, 600);
    shell->window()->close();
    // Sync flushes the store so the file on disk can be read as text.
    store->Sync();
    const std::string ini = vb::test::readFile(dir / "settings.ini");
    EXPECT_NE(ini.find("ordMainWidth=dword:12000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ordMainHeight=dword:9000"), std::string::npos);
    EXPECT_NE(ini.find("sPath="), std::string::npos);

    EXPECT_FALSE(shell->window()->isVisible());

    // The next start takes the stored size back.
    shell.reset();
    // start() makes a new store and app over the same ini file, so the second window must come
    // back at 800 by 600.
    ASSERT_TRUE(start(""));
    EXPECT_EQ(shell->window()->size(), QSize(800, 600));
}

TEST_F(ShellTest, OpenAndDeleteFollowThePackagesOnDisk) {
    // A folder holding none of the package files does not count as a package.
    fs::create_directories(root() / "d" / "not a package");
    ASSERT_TRUE(start(""));
    EXPECT_FALSE(shell->window()->viewContext().packagesExist);
    shell->window()->close();
    // Closed and reset before the files are written, so only the next start can see them.
    shell.reset();

    // The five files named after their folder make a package that counts.
    for (const char* suffix : {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"}) {
        vb::test::writeFile(root() / "d" / "Acme" / (std::string("Acme") + suffix), "x");
    }
    ASSERT_TRUE(start(""));
    EXPECT_TRUE(shell->window()->viewContext().packagesExist);
}

TEST_F(ShellTest, CareerInformationOpensAndItsReportShows) {
    ASSERT_TRUE(start(""));
    EXPECT_TRUE(fs::exists(root() / "i18n/us/0"));
    ASSERT_NE(shell->careerInfo(), nullptr);
    career::CPersonalInfo* record = shell->careerInfo()->ActiveRecord();
    ASSERT_NE(record, nullptr);
    FMain& window = *shell->window();
    EXPECT_FALSE(window.action(Command::BtnNew)->isEnabled());
    listBarOf(window)->clickItem("display_personal_info");
    EXPECT_TRUE(documentOf(window)->plainText().contains("No Career Information"));

    // What the career wizard does on Finish.
    isis::Record changed = record->Space().record(0);
    changed.add(10, "^nMaria^aKowalczyk");
    changed.add(24, "maria.k@example.com");
    ASSERT_TRUE(record->Space().put(0, std::move(changed)));
    ASSERT_TRUE(record->Save());
    record->WizardFinished(true);

    // The view facts follow the finished wizard, and the report now shows the entered name.
    EXPECT_TRUE(window.viewContext().careerInfoEntered);
    listBarOf(window)->clickItem("display_personal_info");
    const QString report = documentOf(window)->plainText();
    EXPECT_TRUE(report.contains("Kowalczyk")) << report.toStdString();
    EXPECT_FALSE(report.contains("No Career Information"));
}

// F7 and the toolbar button check the central document where the view
// rules allow it: the résumé and the cover letter of an open package.
TEST_F(ShellTest, SpellingCommandsCheckTheCentralDocument) {
    ASSERT_TRUE(start(""));
    FMain& window = *shell->window();
    EXPECT_FALSE(window.action(Command::SpellChecker)->isEnabled());  // the start page
    ShellFacts facts = window.facts();
    // Marked as open by hand, without opening a package, so the view rules enable spelling in the
    // résumé and cover letter views.
    facts.packageOpen = true;
    window.setFacts(facts);
    for (const char* view : {"resume", "cover_letter"}) {
        listBarOf(window)->clickItem(view);
        editing::RichTextEditor& editor = *documentOf(window);
        editor.clear();
        // "mangae" is the only misspelt word, so it must be the first one the check selects.
        editor.setSelectedText("we mangae teams");
        for (Command command : {Command::SpellChecker, Command::BtnSpell}) {
            ASSERT_TRUE(window.action(command)->isEnabled()) << view;
            QString firstWord;
            bool dialogShown = false;
            // trigger() runs the checker modally and blocks, so this zero-delay timer fires inside
            // that loop and drives the dialog; any other modal window is closed so trigger()
            // returns and dialogShown stays false.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* dialog = qobject_cast<spelling::ui::CSpellChecker*>(modal);
                dialogShown = dialog != nullptr;
                if (!dialog) {
                    if (modal) modal->close();
                    return;
                }
                // A message instead of the first word would stop the test: close it.
                // The dialog is the timer's context, so a timer left over when
                // Stop closes it never fires at the next check's dialog.
                QTimer::singleShot(0, dialog, [dialog] {
                    QWidget* message = QApplication::activeModalWidget();
                    if (message && message != dialog) message->close();
                });
                dialog->button(8757)->click();  // Start
                // After Start, the editor's selection is the word the check stopped at.
                firstWord = editor.selectedText();
                dialog->button(8737)->click();  // Stop
            });
            window.action(command)->trigger();
            EXPECT_TRUE(dialogShown) << view;
            EXPECT_EQ(firstWord, "mangae") << view;
        }
    }
    listBarOf(window)->clickItem("display_personal_info");
    // The personal information view disables spelling again.
    EXPECT_FALSE(window.action(Command::SpellChecker)->isEnabled());
}

// The career wizard's help window has the advice tab, and the advisor
// watches the profile box as the user types.
TEST_F(ShellTest, AWeakProfileBringsAdviceIntoTheWizardsHelpWindow) {
    ASSERT_TRUE(start(""));
    // Emitting the signal opens the wizard and its help window, both found among the top-level
    // widgets.
    emit shell->window()->careerWizardRequested();
    wizard::CWizard* wizard = nullptr;
    help::CHelp* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<wizard::CWizard*>(top)) wizard = w;
        if (auto* h = qobject_cast<help::CHelp*>(top)) help = h;
    }
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(help, nullptr);
    while (wizard->CurrentStep() < 5) wizard->nextButton()->click();
    auto* profile = wizard->findChild<QPlainTextEdit*>("profileBox");
    ASSERT_NE(profile, nullptr);
    profile->setFocus();
    // Typing into the focused box makes the advisor show its tab: tip shown, state 3, and text
    // containing string 11023.
    QTest::keyClicks(profile, "I managed the team");
    EXPECT_TRUE(help->tipShown());
    EXPECT_EQ(help->state(), 3);
    EXPECT_FALSE(help->tipView()->toPlainText().isEmpty());
    EXPECT_TRUE(help->tipView()->toPlainText().contains(QString::fromStdString(texts->Text(11023))))
        << help->tipView()->toPlainText().toStdString();
    // The last step makes cancelOrFinish a Finish; flushing deferred deletes removes the closed
    // windows before the test ends.
    wizard->jumpTo(vb::wizard::PageKey{wizard->StepCount()});
    wizard->cancelOrFinish();  // Finish: saved without a question
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The tip of the day at start: the first start shows tip 1; "Next tip >>"
// and closing make the following start show the tip after the last one
// seen; unticking "Show tips on startup" stops it.
TEST_F(ShellTest, TipOfTheDayFollowsOnFromTheLastTipSeenAndCanBeSwitchedOff) {
    QString second;
    onTip = [&](CTip& tip) {
        tipsShown << tip.tipLabel()->text();
        tip.nextButton()->click();
        second = tip.tipLabel()->text();
        tip.accept();
    };
    ASSERT_TRUE(start(""));
    ASSERT_EQ(tipsShown.size(), 1);
    EXPECT_NE(tipsShown[0], second);
    EXPECT_TRUE(fs::exists(root() / "i18n/us/tips/tevo/kq/trucos.mst"));
    // First start shows tip 1, Next shows tip 2, accept stores 3, the tip for the next start.
    EXPECT_EQ(app->settings().Number("ordUltTruco"), 3);
    shell->window()->close();
    shell.reset();

    onTip = [&](CTip& tip) {
        tipsShown << tip.tipLabel()->text();
        // Unticking writes fTrucos 0 at once; reject counts like accept for keeping the number.
        tip.showOnStartup()->click();
        tip.reject();  // the close box counts too
    };
    ASSERT_TRUE(start(""));
    ASSERT_EQ(tipsShown.size(), 2);
    EXPECT_NE(tipsShown[1], tipsShown[0]);
    EXPECT_NE(tipsShown[1], second) << "the third tip, after the two seen";
    store->Sync();
    EXPECT_NE(vb::test::readFile(dir / "settings.ini").find("fTrucos=dword:0"), std::string::npos)
        << "written at once, before the program ends";
    shell->window()->close();
    shell.reset();

    // With fTrucos at 0 the third start shows no tip, so the list stays at two.
    ASSERT_TRUE(start(""));
    EXPECT_EQ(tipsShown.size(), 2) << "switched off";
}

// Tools > Preferences writes each change to the settings file while the
// dialog is open, and the program reads the settings again when it closes.
TEST_F(ShellTest, PreferencesWriteEachChangeAtOnce) {
    // A package on disk, named as the recent entry written during the dialog.
    for (const char* suffix : {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"}) {
        vb::test::writeFile(root() / "d" / "Acme" / (std::string("Acme") + suffix), "x");
    }
    ASSERT_TRUE(start(""));
    EXPECT_TRUE(recentActionsOf(*shell->window()).isEmpty());
    std::string whileOpen;
    bool shown = false;
    shell->preferencesShown = [&](CPreferences& preferences) {
        shown = true;
        preferences.findChild<QGroupBox*>("grpSound")->findChild<QRadioButton*>("off")->click();
        preferences.findChild<QCheckBox*>("chkEmphasize")->click();
        store->Sync();
        whileOpen = vb::test::readFile(dir / "settings.ini");
        // Another window of the program opened a package meanwhile.
        store->Write("Mru", "sPrj1", std::string("Acme") + '\0');
        preferences.reject();
    };
    ASSERT_TRUE(shell->window()->action(Command::Preferences)->isEnabled());
    shell->window()->action(Command::Preferences)->trigger();
    ASSERT_TRUE(shown);
    EXPECT_NE(whileOpen.find("fSonidos=dword:0"), std::string::npos) << whileOpen;
    EXPECT_NE(whileOpen.find("fEmphasizeCoverLetter=dword:1"), std::string::npos) << whileOpen;
    // The app's settings already hold the values the dialog wrote.
    EXPECT_FALSE(app->settings().Flag("fSonidos"));
    EXPECT_TRUE(app->settings().Flag("fEmphasizeCoverLetter"));
    // Closing reads the settings again, the recent packages with them.
    ASSERT_EQ(recentActionsOf(*shell->window()).size(), 1);
    EXPECT_EQ(recentActionsOf(*shell->window())[0]->text(), "Acme");
}

TEST_F(ShellTest, PackagesFolderThatCannotBeMadeEndsTheProgram) {
    // A file at the packages folder path, so the folder cannot be made: Start returns false with
    // one error and no window.
    vb::test::writeFile(root() / "d", "a file where the folder should be");
    EXPECT_FALSE(start(""));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Vitabrook: The presentation packages folder could neither be found or created."));
    EXPECT_EQ(shell->window(), nullptr);
}

TEST_F(ShellTest, CompanionOptionWithoutAFileIsNotAvailable) {
    // The option is recognised without its file, but the program stays on the start page and says
    // it is unavailable.
    ASSERT_TRUE(start("  -JFCPKG "));
    EXPECT_EQ(shell->startOption(), StartOption::CompanionImport);
    EXPECT_EQ(shell->window()->viewState(), kStartPage);
    EXPECT_EQ(statusOf(*shell->window())->text(), "This start option is not available in this version.");
}

TEST_F(ShellTest, NewPackageOptionAsksForTheKindAndNeedsTheCareerInformation) {
    int asked = 0;
    QStringList shown;
    // The hook is set on the shell before Start, so it is in place when the start option runs;
    // start() would make a new shell without it.
    makeShell().newPackagesReady = [&](NewPackageLauncher& launcher) {
        shell->packageViews()->startDialogShown = [&](CInitial& dialog) {
            ++asked;
            EXPECT_EQ(dialog.currentTabKey(), "wizards");
            // Choosing the first kind without career information leads to a single message and no
            // package.
            dialog.list()->setCurrentRow(0);  // "Respond to a want ad"
            dialog.choose();
        };
        launcher.messages.show = [&](QMessageBox::Icon, const QString& text) { shown << text; };
    };
    ASSERT_TRUE(shell->Start("  -NEWPP "));
    EXPECT_EQ(shell->startOption(), StartOption::NewPackage);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Enter your career information first: the résumé is made from it.");
    // File > New takes the same road once there is career information to compose from.
    QAction* fileNew = shell->window()->action(Command::NewPackage);
    // File > New is disabled without career information; enabled by hand, it must ask for the kind
    // again.
    EXPECT_FALSE(fileNew->isEnabled());
    fileNew->setEnabled(true);
    fileNew->trigger();
    EXPECT_EQ(asked, 2);
}

TEST_F(ShellTest, CareerWizardOptionOpensTheWizardOnce) {
    ASSERT_TRUE(start("  -CID "));
    EXPECT_EQ(shell->startOption(), StartOption::CareerWizard);
    auto openWizards = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += window->objectName() == QStringLiteral("careerWizard") && window->isVisible();
        return count;
    };
    EXPECT_EQ(openWizards(), 1);
    // The second request must leave one visible wizard, not open another.
    shell->window()->runLink(4);  // a second request raises the open one
    EXPECT_EQ(openWizards(), 1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wizard = qobject_cast<vb::wizard::CWizard*>(window); wizard && wizard->isVisible()) {
            // Jumping to the last step makes cancelOrFinish finish each open wizard without a
            // question.
            wizard->jumpTo(vb::wizard::PageKey{wizard->StepCount()});
            wizard->cancelOrFinish();  // Finish: saved without a question
        }
    }
    EXPECT_EQ(openWizards(), 0);
}

TEST(CommandLineTest, OneOptionExactly) {
    struct Row {
        const char* line;
        StartOption option;
    };
    // Case and surrounding whitespace do not matter; two options, a double dash or an unknown word
    // give None, while -JFCPKG followed by a file still counts.
    const Row rows[] = {
        {"-cid", StartOption::CareerWizard},      {"  -CID\t", StartOption::CareerWizard},
        {"-jfcpkg", StartOption::CompanionImport}, {"-NewPP", StartOption::NewPackage},
        {"-JFCPKG /tmp/job.txt", StartOption::CompanionImport},
        {"", StartOption::None},                   {"-cid -newpp", StartOption::None},
        {"--cid", StartOption::None},              {"-unknown", StartOption::None},
    };
    for (const Row& r : rows) EXPECT_EQ(parseStartOption(r.line), r.option) << r.line;
    // The file keeps the spaces inside it and loses those around it; "-jfcpkgx" is not the option,
    // so it gives no file.
    EXPECT_EQ(companionJobFile(" -JFCPKG  /tmp/my job.txt "), "/tmp/my job.txt");
    EXPECT_EQ(companionJobFile("-jfcpkg"), "");
    EXPECT_EQ(companionJobFile("-jfcpkgx"), "");
}

TEST(CommandLineTest, DataFolderOptionsAreNotPartOfIt) {
    // --data-dir is dropped with its value, as a separate argument or after "=", and the rest is
    // joined with single spaces.
    EXPECT_EQ(startCommandLine({"--data-dir", "/tmp/x", "-cid"}), "-cid");
    EXPECT_EQ(startCommandLine({"--data-dir=/tmp/x", "-NEWPP"}), "-NEWPP");
    EXPECT_EQ(startCommandLine({"-cid", "-newpp"}), "-cid -newpp");
    EXPECT_EQ(startCommandLine({}), "");
}

}  // namespace
}  // namespace vb::app::ui
