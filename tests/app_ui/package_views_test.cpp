// The package views and commands of the main window over a real package
// store: opening a stored package, its documents and report, what marks it
// changed, the save prompt, save as and delete through the package manager,
// and the start dialog's tabs.
#include "app/ui/package_views.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/ui/list_bar.h"
#include "app/ui/main_window.h"
#include "window_parts.h"
#include "app/ui/start_dialog.h"
#include "editing/ui/rich_text_editor.h"
#include "package/package_store.h"
#include "package/ui/package_manager.h"
#include "printing/labels.h"
#include "printing/ui/labels_display.h"
#include "shell_fixture.h"

namespace vb::app::ui {
namespace {

namespace fs = std::filesystem;
using C = Command;

package::PackageData wantAd(const std::string& name) {
    package::PackageData data;
    // Both stored packages are built here and differ only in name, so the tests tell them apart by
    // name alone.
    data.name = name;
    data.kind = package::kWantAd;
    // A fixed creation date makes the stored data the same on every run.
    data.createDate = "20261213";
    data.resume = "{\\rtf1\\ansi Maria Kowalczyk resume\\par}";
    data.cover = "{\\rtf1\\ansi Dear Ms. Bell:\\par I am writing about the Sales Engineer position.\\par}";
    data.facts = {"Sales Engineer", "SE-42", "Daily News", "Acme Tools", "Ann Bell", "Recruiter", "1 Main St\nSpringfield"};
    data.targets = {{2, "Acme Tools"}};
    return data;
}

// Two want-ad packages are stored under root()/d before the shell starts, so the shell lists and
// opens them from there.
class PackageViewsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        package::PackageStore store(root() / "d");
        fs::create_directories(root() / "d");
        // Each Save must succeed, or the later opens would fail for a reason unrelated to the
        // test.
        ASSERT_TRUE(store.Save(wantAd("Acme")).ok());
        ASSERT_TRUE(store.Save(wantAd("Globex")).ok());
        ASSERT_TRUE(start(""));
        window = shell->window();
        views = shell->packageViews();
        ASSERT_NE(views, nullptr);
        // The dialogs are replaced by hooks: errors and questions are collected, and each question
        // returns answer.
        views->error = [this](const QString& title, const QString& text) { errors << title + ": " + text; };
        views->ask = [this](const QString& question) {
            questions << question;
            return answer;
        };
        window->inform = [this](const QString& text) { messages << text; };
    }
    // The plain text of the document the window shows at that moment.
    QString shown() const { return documentOf(*window)->plainText(); }

    FMain* window = nullptr;
    PackageViews* views = nullptr;
    QStringList questions, messages;
    // As the tests use it: 1 saves, 0 does not save, -1 cancels; the default saves.
    int answer = 1;
};

TEST_F(PackageViewsTest, AStoredPackageOpensWithItsDocumentsAndReport) {
    EXPECT_TRUE(window->action(C::OpenPackage)->isEnabled());
    // Save is disabled until a package is open.
    EXPECT_FALSE(window->action(C::Save)->isEnabled());
    // The package is opened by its lowercase name, yet the title shows "Acme", so the lookup
    // ignores case.
    ASSERT_TRUE(views->OpenDispatch("acme"));
    EXPECT_EQ(window->windowTitle(), "Vitabrook  ~ Acme");
    EXPECT_EQ(window->viewState(), kPackageReport);
    EXPECT_TRUE(shown().contains("Presentation Package Report")) << shown().toStdString();
    EXPECT_TRUE(shown().contains("Sales Engineer"));
    EXPECT_TRUE(window->action(C::Save)->isEnabled());
    // Opening a package puts it once into the File menu's recent list.
    ASSERT_EQ(recentActionsOf(*window).size(), 1);
    EXPECT_EQ(recentActionsOf(*window)[0]->text(), "Acme");

    // The list bar items are chosen by key, and each one shows that document.
    listBarOf(*window)->clickItem("resume");
    EXPECT_TRUE(shown().contains("Maria Kowalczyk resume"));
    listBarOf(*window)->clickItem("cover_letter");
    EXPECT_TRUE(shown().contains("Sales Engineer position"));
    listBarOf(*window)->clickItem("single_company");
    EXPECT_TRUE(shown().contains("Acme Tools"));
    EXPECT_TRUE(shown().contains("1 Main St"));
    // Looking is not changing.
    EXPECT_FALSE(shell->dispatch()->IsDirty());

    listBarOf(*window)->clickItem("cover_letter");
    // The empty selection at position 0 places "P.S. " at the very start of the cover letter.
    documentOf(*window)->setSelection(0, 0);
    documentOf(*window)->setSelectedText("P.S. ");
    listBarOf(*window)->clickItem("resume");
    // The edit marks the package changed once the view is left for another document.
    EXPECT_TRUE(shell->dispatch()->IsDirty());
    listBarOf(*window)->clickItem("cover_letter");
    // Returning to the letter shows the edit, so it was kept in the package and not just in the
    // editor.
    EXPECT_TRUE(shown().startsWith("P.S. "));
    window->action(C::Save)->trigger();
    EXPECT_FALSE(shell->dispatch()->IsDirty());
    // After Save the cover on disk holds the edit, and the package is no longer marked changed.
    EXPECT_NE(package::PackageStore(root() / "d").Load("Acme")->cover.find("P.S. "), std::string::npos);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(PackageViewsTest, TheLabelTypeIsKeptByNameWithThePackage) {
    ASSERT_TRUE(views->OpenDispatch("Acme"));
    printing::ui::CVLabelsDisplay* display = window->labelDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_GE(shell->labels()->Count(), 3);
    // wantAd sets no label id, and the display shows id 1 for such a package.
    EXPECT_EQ(display->SelectedLabelId(), 1);
    listBarOf(*window)->clickItem("labels");
    listBarOf(*window)->clickItem("resume");
    EXPECT_FALSE(shell->dispatch()->IsDirty());  // looking at the labels changes nothing
    listBarOf(*window)->clickItem("labels");
    // Picking sheet 3 and leaving the view records both its id and its name in the package.
    display->SetSelectedLabelId(3);
    listBarOf(*window)->clickItem("resume");
    EXPECT_TRUE(shell->dispatch()->IsDirty());
    EXPECT_EQ(shell->dispatch()->LabelId(), 3);
    EXPECT_EQ(shell->dispatch()->LabelName(), shell->labels()->Item(3).Name);
    window->action(C::Save)->trigger();
    // Globex still shows 1 and Acme shows 3 again, so the display follows the label saved with
    // each package.
    ASSERT_TRUE(views->OpenDispatch("Globex"));
    EXPECT_EQ(display->SelectedLabelId(), 1);
    ASSERT_TRUE(views->OpenDispatch("Acme"));
    EXPECT_EQ(display->SelectedLabelId(), 3);
}

TEST_F(PackageViewsTest, RecentPackagesOfAnEarlierRunOpenFromTheFileMenu) {
    ASSERT_TRUE(views->OpenDispatch("Globex"));
    // Closing the package and then the window ends this run, so the next start reads the recent
    // list written here.
    shell->dispatch()->CloseDispatch();
    window->close();
    // The next run lists Globex and opens it from the menu.
    ASSERT_TRUE(start(""));
    // The new run has a new window, so the pointer is taken again.
    window = shell->window();
    ASSERT_EQ(recentActionsOf(*window).size(), 1);
    ASSERT_TRUE(recentActionsOf(*window)[0]->isEnabled());
    recentActionsOf(*window)[0]->trigger();
    EXPECT_EQ(shell->dispatch()->Name(), "Globex");
    EXPECT_EQ(window->viewState(), kPackageReport);
}

TEST_F(PackageViewsTest, OpeningAnotherAsksToSaveChangesAndAFailedOpenLeavesNoPackage) {
    ASSERT_TRUE(views->OpenDispatch("Acme"));
    shell->dispatch()->SetResume("{\\rtf1 changed}");
    // Cancel leaves Acme open, and the open of Globex reports failure.
    answer = -1;  // Cancel: Acme stays open
    EXPECT_FALSE(views->OpenDispatch("Globex"));
    EXPECT_EQ(questions, QStringList{"Save the changes to Acme?"});
    EXPECT_EQ(shell->dispatch()->Name(), "Acme");
    answer = 0;  // No: Acme closes unsaved
    ASSERT_TRUE(views->OpenDispatch("Globex"));
    // Answering no drops the changed résumé: the stored one is still the one from wantAd.
    EXPECT_EQ(package::PackageStore(root() / "d").Load("Acme")->resume, wantAd("Acme").resume);

    EXPECT_FALSE(views->OpenDispatch("Missing"));
    ASSERT_EQ(errors.size(), 1);
    // A package not in the store reports a loading error and leaves no package open, with the
    // plain title and the start page.
    EXPECT_TRUE(errors[0].startsWith("Error: Error while loading Missing.")) << errors[0].toStdString();
    EXPECT_FALSE(shell->dispatch()->HasValidDispatch());
    EXPECT_EQ(window->windowTitle(), "Vitabrook");
    EXPECT_EQ(window->viewState(), kStartPage);
}

TEST_F(PackageViewsTest, SaveAsRefusesAnExistingNameInAnyCaseAndDeleteOffersNotTheOpenPackage) {
    ASSERT_TRUE(views->OpenDispatch("Acme"));
    QStringList informed;
    // managerShown runs when the save-as dialog appears; the three names are tried in order.
    views->managerShown = [&](package::ui::CManager& manager) {
        manager.inform = [&](const QString& text) { informed << text; };
        // "GLOBEX" matches the stored Globex despite case, so it is refused and the dialog stays
        // open.
        manager.nameBox()->setText("GLOBEX");
        manager.tryAccept();
        EXPECT_FALSE(manager.result() == QDialog::Accepted);
        // A slash is one of the characters a name may not hold.
        manager.nameBox()->setText("a/b");
        manager.tryAccept();
        manager.nameBox()->setText("Acme copy");
        manager.tryAccept();
    };
    window->action(C::SaveAs)->trigger();
    // Only the first two names were refused; the third was accepted and became the open package's
    // name.
    ASSERT_EQ(informed.size(), 2);
    EXPECT_EQ(informed[0], "File Globex already exists.");
    EXPECT_TRUE(informed[1].startsWith("A file name cannot have any of this characters:"));
    EXPECT_EQ(shell->dispatch()->Name(), "Acme copy");
    EXPECT_EQ(window->windowTitle(), "Vitabrook  ~ Acme copy");

    QStringList offered;
    views->managerShown = [&](package::ui::CManager& manager) {
        // The names offered for deletion are collected first; Globex is then picked by its
        // position.
        for (int i = 0; i < manager.list()->count(); ++i) offered << manager.list()->item(i)->text();
        manager.list()->setCurrentRow(offered.indexOf("Globex"));
        manager.tryAccept();
    };
    answer = 1;
    window->action(C::DeletePackage)->trigger();
    // "Acme copy", the open package, is not offered, while the original Acme is still stored.
    EXPECT_EQ(offered, (QStringList{"Acme", "Globex"}));
    EXPECT_TRUE(questions.last().startsWith("Delete the presentation package Globex?"));
    EXPECT_FALSE(fs::exists(root() / "d" / "Globex"));
    // Deleting another package leaves the open one open.
    EXPECT_TRUE(shell->dispatch()->HasValidDispatch());
}

TEST_F(PackageViewsTest, TheStartDialogListsWizardsRecentAndCompletePackages) {
    // A package folder with only an empty .mst file must not appear under "all".
    fs::create_directories(root() / "d" / "Broken");
    test::writeFile(root() / "d" / "Broken" / "Broken.mst", "");
    ASSERT_TRUE(views->OpenDispatch("Globex"));
    QStringList wizards, recent, all;
    bool hasSectorTab = true;
    views->startDialogShown = [&](CInitial& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Create a New Presentation");
        EXPECT_EQ(dialog.currentTabKey(), "wizards");
        for (int i = 0; i < dialog.list()->count(); ++i) wizards << dialog.list()->item(i)->text();
        // Reset to false only here, so the check fails if this hook never runs; no tab key
        // "to_specific_sector" exists without a company database.
        hasSectorTab = false;
        for (int i = 0; i < dialog.tabs()->count(); ++i)
            hasSectorTab = hasSectorTab || dialog.tabs()->tabData(i).toString() == "to_specific_sector";
        dialog.selectTab("recent");
        for (int i = 0; i < dialog.list()->count(); ++i) recent << dialog.list()->item(i)->text();
        dialog.selectTab("all");
        EXPECT_EQ(dialog.actionButton()->text(), "Open");
        for (int i = 0; i < dialog.list()->count(); ++i) all << dialog.list()->item(i)->text();
        dialog.list()->setCurrentRow(0);
        // Choosing the first entry of "all" opens Acme, closing the open Globex.
        dialog.choose();  // opens Acme
    };
    views->showStartDialog("wizards");  // New: enabled once career information is entered
    EXPECT_EQ(wizards, (QStringList{"Respond to a want ad", "Direct solicitation to a company"}));
    EXPECT_FALSE(hasSectorTab);
    EXPECT_EQ(recent, QStringList{"Globex"});
    EXPECT_EQ(all, (QStringList{"Acme", "Globex"}));
    EXPECT_EQ(shell->dispatch()->Name(), "Acme");

    // A wizard entry closes the open package and hands its type to the new-package wizard.
    QList<int> started;
    // The hook records the wizard type instead of starting the new-package wizard.
    views->newPackage = [&](int type, const QString&) { started << type; };
    views->startDialogShown = [&](CInitial& dialog) {
        dialog.list()->setCurrentRow(0);
        dialog.choose();
    };
    views->showStartDialog("wizards");
    EXPECT_EQ(started, QList<int>{vb::package::kWantAd});
    EXPECT_FALSE(shell->dispatch()->HasValidDispatch());
    // The start page's links 5, 6 and 7 take the same road.
    for (int link : {5, 6, 7}) window->runLink(link);
    // One type from the dialog, then links 5, 6 and 7 give want ad, database companies and direct
    // solicitation in that order.
    EXPECT_EQ(started, (QList<int>{vb::package::kWantAd, vb::package::kWantAd, vb::package::kDatabaseCompanies,
                                   vb::package::kDirectSolicitation}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(PackageViewsTest, ClosingTheWindowAsksAboutAChangedPackage) {
    ASSERT_TRUE(views->OpenDispatch("Acme"));
    shell->dispatch()->SetCover("{\\rtf1 changed}");
    // Cancel keeps the window open with the change still unsaved.
    answer = -1;
    window->close();
    EXPECT_TRUE(window->isVisible());
    answer = 1;
    // Answering yes saves the cover and lets the window close.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(package::PackageStore(root() / "d").Load("Acme")->cover, "{\\rtf1 changed}");
}

}  // namespace
}  // namespace vb::app::ui
