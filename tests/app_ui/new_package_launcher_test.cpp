// "-jfcpkg FILE" through the shell: the wizard opens filled in from the
// companion program's job record, and the package folder is written back
// into the file only once the package is stored.
#include "app/ui/new_package_launcher.h"

#include <QLabel>
#include "app/ui/main_window.h"
#include "app/ui/package_views.h"
#include "app/ui/shell.h"
#include "career/personal_info.h"
#include "compose/ui/design_picker.h"
#include "document/file_io.h"
#include "package/companion_import.h"
#include "package/ui/new_dispatch_pages.h"
#include "shell_fixture.h"
#include "wizard/ui/wizard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace vb::app::ui {
namespace {

// A career record to compose from, stored before the program starts.
void storeCareerRecord(const std::filesystem::path& root, std::initializer_list<std::pair<isis::Tag, const char*>> fields) {
    // The folder for index 0 is made before the engine opens, so the record saved below has a
    // place on disk; create_directories does nothing if it already exists.
    std::filesystem::create_directories(root / career::CPersonalInfo::Folder(0));
    isis::IsisApplication engine(root);
    auto career = career::CPersonalInfo::Create(engine);
    // ASSERT in a void helper returns only from the helper, so each caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    ASSERT_TRUE(career) << career.message();
    // Starts from record 0 as it is now and appends each tag in the given order, then puts it back
    // at index 0.
    isis::Record record = (*career)->Space().record(0);
    for (const auto& [tag, value] : fields) record.add(tag, value);
    ASSERT_TRUE((*career)->Space().put(0, record));
    // Save writes the record to disk, so the shell started afterwards finds career information and
    // lets a package be made.
    ASSERT_TRUE((*career)->Save());
}

class CompanionImportTest : public ShellFixture {};

TEST_F(CompanionImportTest, JobRecordFileStartsTheWizardFilledInAndLearnsTheNewPackageFolder) {
    ASSERT_NO_FATAL_FAILURE(storeCareerRecord(root(), {{10, "^nMaria^aKowalczyk"},
                                                       {14, "^s12 Alder Lane^z97201^vPortland^pOR"},
                                                       {41, "^bB.S. in Accounting^cPortland State University^a2012"}}));
    // The space in the file name checks that the whole path after the switch is taken as one
    // argument.
    const auto jobFile = dir.path() / "job record.txt";
    // The written record has no strPkgName key; the test later expects it to appear only after the
    // package is stored.
    std::ofstream(jobFile) << "strJobType=want ad\nstrJobTitle=Senior Accountant\nstrCoName=Cascade Timber\n"
                              "strConName=Mr. David Okafor\nstrCoAddrStreet=400 River Road\nstrCoAddrCity=Eugene\n"
                              "strCoAddrState=OR\nstrCoAddrZip=97401\n";
    QStringList shown;
    // Starts true, so the test fails unless the hook below actually runs and finds the key
    // missing.
    bool folderReportedEarly = true;
    // The hook is set before Start so it is in place when the shell makes its launcher.
    makeShell().newPackagesReady = [&](NewPackageLauncher& launcher) {
        // Messages are collected instead of shown, and every question is answered yes, so nothing
        // blocks the test.
        launcher.messages.show = [&](QMessageBox::Icon, const QString& text) { shown << text; };
        launcher.messages.ask = [](const QString&) { return true; };
        launcher.prepareWizard = [&](package::ui::CNewDispatchController& wizard) {
            // The original finish callback is copied into store and captured by value; calling it
            // through the member after the replacement would call the wrapper itself.
            auto store = wizard.NewDispatchFinished;
            wizard.NewDispatchFinished = [&, store](package::PackageData& data) {
                // Reads the job file just before the package is stored: if strPkgName is already
                // there, the folder was written too early.
                folderReportedEarly = package::ReadJobRecordFile(jobFile)->contains("strPkgName");
                // Returns the original callback's result so the wizard finishes as it would
                // without the wrapper.
                return store(data);
            };
        };
    };
    ASSERT_TRUE(shell->Start("-jfcpkg " + jobFile.string()));
    auto* wizard = package::ui::RunningNewPackageWizard();
    // On failure the collected messages are printed, joined by "|", to show why no wizard opened.
    ASSERT_NE(wizard, nullptr) << shown.join("|").toStdString();
    // The "want ad" job type in the file selects the companion want-ad kind.
    EXPECT_EQ(wizard->DispatchType(), package::kCompanionWantAd);
    auto& data = *static_cast<package::ui::CNewDispatchPage0*>(wizard->Page("initial"));
    EXPECT_EQ(data.companyName->text(), "Cascade Timber");
    // The street line comes first, then city, state and zip from three separate keys joined as
    // "city, ST zip".
    EXPECT_EQ(data.address->toPlainText(), "400 River Road\nEugene, OR 97401");

    // Two steps forward lead from the first page to the design page.
    wizard::CWizard& host = *wizard->WizardContainer();
    host.stepForward();
    host.stepForward();
    auto& design = *static_cast<package::ui::CNewDispatchPage2*>(wizard->Page("theme_selection"));
    ASSERT_NE(design.picker(), nullptr);
    QTreeWidget* list = design.picker()->list();
    // The first group is expanded so its second child can be picked.
    list->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem* cell = list->topLevelItem(0)->child(1);
    list->setCurrentItem(cell, 2);
    // itemClicked is emitted by hand because setCurrentItem alone does not emit it, and the picker
    // reacts to the click.
    emit list->itemClicked(cell, 2);
    host.stepForward();
    host.stepForward();
    // Two more steps reach step 5; a refused step leaves an earlier step and the messages say why.
    ASSERT_EQ(host.CurrentStep(), 5) << shown.join("|").toStdString();
    auto& last = *static_cast<package::ui::CNewDispatchPage4*>(wizard->Page("goodbye"));
    // The summary is built from the job type and the company name read from the file.
    EXPECT_TRUE(last.summary->text().contains("Responding to the Cascade Timber want ad."));
    last.name->setText("Cascade");
    // updateController pushes the typed name into the wizard before finishing.
    last.updateController();
    // Finishing runs the wrapped NewDispatchFinished, which checks the file and then stores the
    // package.
    host.cancelOrFinish();
    EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();

    EXPECT_FALSE(folderReportedEarly);
    const auto record = package::ReadJobRecordFile(jobFile);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->contains("strPkgName"));
    // The stored value is the package folder, which must be an absolute path ending in the package
    // name, with the cover file named "<name>_cover.rtf".
    const std::filesystem::path folder = record->at("strPkgName");
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder.filename(), "Cascade");
    EXPECT_TRUE(std::filesystem::exists(folder / "Cascade_cover.rtf"));
    // Writing strPkgName keeps the keys already in the file.
    EXPECT_EQ(record->at("strCoName"), "Cascade Timber");
    // The new package is the window's open package.
    EXPECT_EQ(shell->dispatch()->Name(), "Cascade");
    EXPECT_TRUE(shell->window()->facts().packageOpen);
}

// The start dialog's field tab: the sector's companies go straight to the
// package wizard (best first, no search wizard); a sector with none makes no
// package and says so.
class SectorPackageTest : public ShellFixture {};

TEST_F(SectorPackageTest, AFieldsCompaniesBecomeTheWizardsTargetsAnEmptyFieldMakesNoPackage) {
    // Only a name is stored, which is enough to open the package wizard.
    ASSERT_NO_FATAL_FAILURE(storeCareerRecord(root(), {{10, "^nMaria^aKowalczyk"}}));
    QStringList shown;
    // Pointing the shell at the sample company database makes the sector path available.
    makeShell().companyDatabaseOption = VB_SAMPLE_COMPANY_DB;
    shell->newPackagesReady = [&](NewPackageLauncher& launcher) {
        launcher.messages.show = [&](QMessageBox::Icon, const QString& text) { shown << text; };
        launcher.messages.ask = [](const QString&) { return true; };
    };
    ASSERT_TRUE(shell->Start(""));
    company::ICompanyDB& db = *shell->companyDatabase();
    const auto perSector = db.CompaniesPerSector();
    // Picks the first sector that has at least one company.
    auto sector = std::find_if(perSector.begin(), perSector.end(), [](const auto& entry) { return entry.second > 0; });
    ASSERT_NE(sector, perSector.end());

    shell->packageViews()->NewDispatch(package::kDatabaseCompanies, QString::fromStdString(sector->first));
    auto* wizard = package::ui::RunningNewPackageWizard();
    ASSERT_NE(wizard, nullptr) << shown.join("|").toStdString();
    EXPECT_EQ(wizard->DispatchType(), package::kDatabaseCompanies);
    // The wizard takes every company of the sector, up to 2000.
    EXPECT_EQ(wizard->NumOfCompanies(), std::min(sector->second, 2000));
    QTest::mouseClick(wizard->WizardContainer()->cancelButton(), Qt::LeftButton);
    // processEvents lets the cancelled wizard close, so no wizard is running afterwards.
    QCoreApplication::processEvents();
    ASSERT_EQ(package::ui::RunningNewPackageWizard(), nullptr);

    shown.clear();
    shell->packageViews()->NewDispatch(package::kDatabaseCompanies, QStringLiteral("No Such Field"));
    EXPECT_EQ(package::ui::RunningNewPackageWizard(), nullptr);
    ASSERT_EQ(shown.size(), 1);
    // Exactly one message is expected, and no wizard opens for a sector without companies.
    EXPECT_TRUE(shown.front().contains("no companies")) << shown.front().toStdString();
}

// The shell's own career wizard keeps the package wizard waiting until it closes.
class CareerWizardFirstTest : public ShellFixture {};

TEST_F(CareerWizardFirstTest, APackageWaitsForTheOpenCareerWizard) {
    ASSERT_NO_FATAL_FAILURE(storeCareerRecord(root(), {{10, "^nMaria^aKowalczyk"}}));
    QStringList shown;
    makeShell().newPackagesReady = [&](NewPackageLauncher& launcher) {
        launcher.messages.show = [&](QMessageBox::Icon, const QString& text) { shown << text; };
        launcher.messages.ask = [](const QString&) { return true; };
    };
    // "-cid" opens the career wizard at start.
    ASSERT_TRUE(shell->Start("-cid"));
    wizard::CWizard* career = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<wizard::CWizard*>(window); found && found->isVisible()) career = found;
    ASSERT_NE(career, nullptr);

    // Asking for a want-ad package while the career wizard is open only shows one message.
    shell->newPackages()->run(package::kWantAd);
    EXPECT_EQ(package::ui::RunningNewPackageWizard(), nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Please finish the career information wizard before you start a new presentation package.");

    // Jumping to the last step and then finishing saves the career data without asking.
    career->jumpTo(wizard::PageKey{career->StepCount()});
    career->cancelOrFinish();  // Finish: saved without a question
    // processEvents lets the career wizard close before the package wizard is asked for again.
    QCoreApplication::processEvents();
    shell->newPackages()->run(package::kWantAd);
    auto* wizard = package::ui::RunningNewPackageWizard();
    ASSERT_NE(wizard, nullptr) << shown.join("|").toStdString();
    // The package wizard is cancelled so it is not left running after the test.
    QTest::mouseClick(wizard->WizardContainer()->cancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vb::app::ui
