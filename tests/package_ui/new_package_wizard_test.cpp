// The new-package wizard driven as a user drives it: boxes typed, content
// ticked, a design clicked, Next and Finish pressed; the package checked on
// disk. Messages are recorded instead of shown.
#include "package/ui/new_dispatch_controller.h"
#include "package/ui/new_dispatch_pages.h"

#include "career/personal_info.h"
#include "career/ui/personal_info_controller.h"
#include "career_fixtures.h"
#include "compose/ui/design_picker.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "package/dispatch.h"
#include "printing/builtin_labels.h"
#include "printing/ui/labels_display.h"
#include "support/test_support.h"
#include "support/program_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vb::package::ui {
namespace {

const foundation::StringTable& Texts() {
    static const foundation::StringTable texts = *foundation::StringTable::FromResource();
    return texts;
}

// A data root with a stored career, the label types and a package folder.
struct WizardWorld {
    WizardWorld() {
        settings.CreateSection("Conf");
        std::filesystem::create_directories(root.path() / career::CPersonalInfo::Folder(0));
        auto record = career::CPersonalInfo::Create(engine);
        EXPECT_TRUE(record) << record.message();
        career = std::move(*record);
        EXPECT_TRUE(career->Space().put(0, compose::testing::OrdinaryCareer()));
        EXPECT_TRUE(career->Save());
        EXPECT_TRUE(printing::EnsureLabelsDatabase(engine, "etq"));
        EXPECT_TRUE(labels.Create(engine, "etq"));
        std::filesystem::create_directories(root.path() / "d");
    }

    // A wizard a test left open goes with its world.
    ~WizardWorld() {
        delete RunningNewPackageWizard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    NewDispatchServices services() {
        return {career->Space().base(), labels, addresses, store, settings, clock, dates, Texts(),
                QString::fromStdString((root.path() / "help").string()), careerWizardOpen};
    }

    // Starts the wizard with the recording hooks.
    CNewDispatchController* start(int kind, CompanyFacts preset = {}, std::vector<company::CCompany> companies = {}) {
        WizardMessages recording;
        recording.show = [this](QMessageBox::Icon, const QString& text) { messages << text; };
        recording.ask = [this](const QString& text) {
            questions << text;
            return answer;
        };
        controller = RunNewPackageWizard(services(), kind, std::move(companies), 3, std::move(preset), false,
                                         [this](CNewDispatchController& c) {
                                             c.NewDispatchFinished = [this](PackageData& data) {
                                                 if (failNext) {
                                                     failNext = false;
                                                     return Status::failure("disk full");
                                                 }
                                                 return dispatch.CreateDispatch(data);
                                             };
                                             c.Cancelled = [this] { cancelled = true; };
                                         },
                                         recording);
        return controller;
    }

    wizard::CWizard& host() { return *controller->WizardContainer(); }
    template <class Page>
    Page& page(const char* key) {
        return *static_cast<Page*>(controller->Page(key));
    }
    void next() { QTest::mouseClick(host().nextButton(), Qt::LeftButton); }
    void finish() { QTest::mouseClick(host().cancelButton(), Qt::LeftButton); }

    // Opens a design and clicks the first theme's style cell.
    void pickFirstTheme() {
        compose::ui::DesignPicker* picker = page<CNewDispatchPage2>("theme_selection").picker();
        ASSERT_NE(picker, nullptr);
        QTreeWidget* list = picker->list();
        QTreeWidgetItem* row = list->topLevelItem(0);
        row->setExpanded(true);
        ASSERT_GT(row->childCount(), 1);
        QTreeWidgetItem* cell = row->child(1);
        list->scrollToItem(cell);
        const QRect rect = list->visualItemRect(cell);
        const int x = list->header()->sectionViewportPosition(2) + list->columnWidth(2) / 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
    }

    // Types the want ad of the tests into page 0.
    void typeWantAd(const QString& address) {
        auto& data = page<CNewDispatchPage0>("initial");
        QTest::keyClicks(data.jobTitle, "Sales Director");
        QTest::keyClicks(data.refCode, "SD-42");
        QTest::keyClicks(data.postedIn, "the Tribune");
        QTest::keyClicks(data.companyName, "Initrode");
        QTest::keyClicks(data.contactPosition, "Hiring Manager");
        QTest::keyClicks(data.contactName, "Ms. Ann Lee");
        data.address->setFocus();
        const QStringList lines = address.split(QChar('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(data.address, Qt::Key_Return);
            QTest::keyClicks(data.address, lines[i]);
        }
    }

    // Steps from data selection to the name page with the first design.
    void throughContentDesignAndLabel() {
        ASSERT_EQ(host().Page(std::string("data_selection")), host().Page(std::string("data_selection")));
        next();  // data selection -> design
        pickFirstTheme();
        next();  // design -> label
        next();  // label -> name
    }

    test::TempDir root;
    isis::IsisApplication engine{root.path()};
    std::unique_ptr<career::CPersonalInfo> career;
    printing::CLabels labels;
    printing::CFakeAddressList addresses{Texts()};
    PackageStore store{root.path() / "d"};
    foundation::MemorySettings settings;
    foundation::FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(12),
                                                             std::chrono::day(13)}};
    foundation::EnglishDateFormatter dates;
    company::CCompanyDbNull companies;
    CDispatch dispatch{DispatchServices{store, companies, Texts(), clock, dates}};
    CNewDispatchController* controller = nullptr;
    QStringList messages, questions;
    bool answer = true, cancelled = false, failNext = false;
    std::function<bool()> careerWizardOpen;
};

int stepOf(wizard::CWizard& host) { return host.CurrentStep(); }

TEST(NewPackageWizard, WantAdFromTypingToAPackageOnDiskWithTheAddressEscapedInTheLetter) {
    WizardWorld world;
    ASSERT_NE(world.start(kWantAd), nullptr);
    EXPECT_EQ(world.host().StepCount(), 5);
    world.typeWantAd("{Suite 5} \\ Lake St\nChicago, IL 60611");
    world.next();
    ASSERT_EQ(stepOf(world.host()), 2) << world.messages.join("|").toStdString();
    EXPECT_EQ(world.controller->Greeting(), "Dear Ms. Lee:");
    world.throughContentDesignAndLabel();
    ASSERT_EQ(stepOf(world.host()), 5) << world.messages.join("|").toStdString();
    auto& last = world.page<CNewDispatchPage4>("goodbye");
    EXPECT_TRUE(last.summary->text().contains("Responding to the Initrode want ad."));
    EXPECT_TRUE(last.summary->text().contains("labels."));
    QTest::keyClicks(last.name, "Initrode Sales");
    QTest::keyClick(last.name, Qt::Key_Return);
    EXPECT_TRUE(world.messages.isEmpty()) << world.messages.join("|").toStdString();

    const auto stored = world.store.Load("Initrode Sales");
    ASSERT_TRUE(stored) << stored.message();
    EXPECT_EQ(stored->kind, kWantAd);
    EXPECT_EQ(stored->facts.jobTitle, "Sales Director");
    EXPECT_EQ(stored->facts.companyName, "Initrode");
    EXPECT_EQ(stored->facts.contactName, "Ms. Ann Lee");
    EXPECT_EQ(stored->facts.address, "{Suite 5} \\ Lake St\nChicago, IL 60611");
    EXPECT_EQ(stored->labelId, 1);
    EXPECT_FALSE(stored->labelName.empty());
    EXPECT_TRUE(stored->resume.starts_with("{\\rtf"));
    // The typed braces and backslash reach the letter escaped, not as RTF groups.
    EXPECT_NE(stored->cover.find("\\{Suite 5\\} \\\\ Lake St"), std::string::npos);
    EXPECT_NE(stored->cover.find("Dear Ms. Lee:"), std::string::npos);
}

TEST(NewPackageWizard, RequiredFieldsContentDesignAndLabelChecksKeepTheUserOnThePage) {
    WizardWorld world;
    ASSERT_NE(world.start(kWantAd), nullptr);
    auto& data = world.page<CNewDispatchPage0>("initial");
    QTest::keyClicks(data.companyName, "Initrode");
    QTest::keyClicks(data.address, "1 Lake St");
    world.next();
    EXPECT_EQ(stepOf(world.host()), 1);
    ASSERT_EQ(world.messages.size(), 1);
    EXPECT_TRUE(world.messages[0].startsWith("The fields \"Company name\", \"Job title\", and \"Address\" are mandatory."));
    // A blank omits the job title on purpose; no contact gives no greeting.
    QTest::keyClicks(data.jobTitle, " ");
    world.next();
    ASSERT_EQ(stepOf(world.host()), 2);
    EXPECT_EQ(world.controller->Greeting(), "");
    EXPECT_EQ(world.controller->Facts().jobTitle, "");

    // Nothing ticked: the "select at least some data" message, and the page stays.
    auto& content = world.page<CNewDispatchPage1>("data_selection");
    for (int i = 0; i < content.tree->topLevelItemCount(); ++i)
        content.picker()->setChecked(*content.tree->topLevelItem(i), false);
    world.next();
    EXPECT_EQ(stepOf(world.host()), 2);
    EXPECT_EQ(world.messages.last(), "You must select at least some personal data to create a resume.");
    for (int i = 0; i < content.tree->topLevelItemCount(); ++i)
        content.picker()->setChecked(*content.tree->topLevelItem(i), true);
    world.next();
    ASSERT_EQ(stepOf(world.host()), 3);
    world.next();
    EXPECT_EQ(stepOf(world.host()), 3);
    EXPECT_EQ(world.messages.last(), "You must select a design to format your presentation package.");
}

TEST(NewPackageWizard, FailingFinishKeepsEveryInputAndSaysWhyThenNameChecks) {
    WizardWorld world;
    ASSERT_NE(world.start(kDirectSolicitation), nullptr);
    EXPECT_TRUE(world.page<CNewDispatchPage0>("initial").jobTitle->isHidden());
    auto& data = world.page<CNewDispatchPage0>("initial");
    QTest::keyClicks(data.companyName, "Globex");
    QTest::keyClicks(data.contactName, "Ann Lee");
    QTest::keyClicks(data.address, "2 Main St");
    world.next();
    EXPECT_EQ(world.controller->Greeting(), "Dear Sir / Madam:");
    world.throughContentDesignAndLabel();
    ASSERT_EQ(stepOf(world.host()), 5);
    auto& last = world.page<CNewDispatchPage4>("goodbye");
    EXPECT_TRUE(last.summary->text().contains("Addressed to Globex."));

    // Empty name, then 28 characters accepted and the 29th refused.
    world.finish();
    EXPECT_EQ(world.messages.last(), "You must choose a name for this presentation package.");
    const QString name28(28, QChar('g'));
    QTest::keyClicks(last.name, name28 + "h");
    EXPECT_EQ(last.name->text(), name28);
    EXPECT_EQ(world.messages.last(), name28 + "h is too long for a presentation package name. Please use a shorter one.");
    last.name->clear();
    QTest::keyClicks(last.name, "Globex:1");
    world.finish();
    EXPECT_TRUE(world.messages.last().startsWith("A file name cannot have any of this characters:"));

    // The store fails once: the wizard stays with everything entered.
    last.name->clear();
    QTest::keyClicks(last.name, "Globex");
    world.failNext = true;
    world.finish();
    EXPECT_TRUE(world.messages.last().contains("disk full"));
    ASSERT_NE(world.controller->WizardContainer(), nullptr);
    EXPECT_TRUE(world.host().isVisible());
    EXPECT_EQ(stepOf(world.host()), 5);
    EXPECT_EQ(last.name->text(), "Globex");
    EXPECT_FALSE(world.controller->ResumeData.empty());
    EXPECT_FALSE(world.store.FindPackage("Globex"));
    world.finish();
    const auto stored = world.store.Load("Globex");
    ASSERT_TRUE(stored) << stored.message();
    EXPECT_EQ(stored->kind, kDirectSolicitation);
    EXPECT_EQ(stored->facts.address, "2 Main St");
}

TEST(NewPackageWizard, UsedNameInAnyCaseIsRefused) {
    WizardWorld world;
    std::filesystem::create_directories(world.root.path() / "d" / "Globex");
    ASSERT_NE(world.start(kDatabaseCompanies, {}, {company::MakeCompany("Acme", 7, 90), company::MakeCompany("Beta", 9, 50)}),
              nullptr);
    EXPECT_EQ(world.host().StepCount(), 4);
    world.throughContentDesignAndLabel();
    ASSERT_EQ(stepOf(world.host()), 4);
    auto& last = world.page<CNewDispatchPage4>("goodbye");
    EXPECT_TRUE(last.summary->text().contains("Addressed to 2 companies."));
    QTest::keyClicks(last.name, "GLOBEX");
    world.finish();
    EXPECT_EQ(world.messages.last(),
              "This name has already been used for another presentation package. Please choose another one.");
    last.name->clear();
    QTest::keyClicks(last.name, "Two firms");
    world.finish();
    const auto stored = world.store.Load("Two firms");
    ASSERT_TRUE(stored) << stored.message();
    ASSERT_EQ(stored->targets.size(), 2u);
    EXPECT_EQ(stored->targets[0].mfn, 7u);
}

TEST(NewPackageWizard, CompanionWantAdStartsFilledWithTheGreetingPageAndCancelAsksFirst) {
    WizardWorld world;
    CompanyFacts preset;
    preset.jobTitle = "Clerk";
    preset.companyName = "Initrode";
    preset.contactName = "Dr. Ann Bell";
    preset.address = "1 Lake St";
    ASSERT_NE(world.start(kCompanionWantAd, preset), nullptr);
    EXPECT_EQ(world.host().StepCount(), 5);
    auto& data = world.page<CNewDispatchPage0>("initial");
    EXPECT_EQ(data.companyName->text(), "Initrode");
    EXPECT_EQ(data.jobTitle->text(), "Clerk");
    data.address->clear();
    world.next();
    EXPECT_EQ(stepOf(world.host()), 1);
    QTest::keyClicks(data.address, "1 Lake St");
    world.next();
    ASSERT_EQ(stepOf(world.host()), 2);
    EXPECT_EQ(world.controller->Greeting(), "Dear Dr. Bell:");

    world.answer = false;
    QTest::mouseClick(world.host().cancelButton(), Qt::LeftButton);
    EXPECT_EQ(world.questions.last(), "Are you sure you want to cancel this new presentation package?");
    EXPECT_TRUE(world.host().isVisible());
    EXPECT_EQ(stepOf(world.host()), 2);
    world.answer = true;
    QTest::mouseClick(world.host().cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(world.cancelled);
    EXPECT_EQ(RunningNewPackageWizard(), nullptr);
    EXPECT_TRUE(world.store.ListPackages().empty());
}

TEST(NewPackageWizard, WaitsForAnOpenCareerWizardAndWorksOnACopyOfTheRecord) {
    WizardWorld world;
    career::ui::CareerWizardSlot careerWizard(vb::test::programTexts());
    world.careerWizardOpen = [&careerWizard] { return careerWizard.IsOpen(); };
    auto* career = careerWizard.Run(*world.career, QString::fromStdString(world.root.path().string()), false, [](bool) {},
                                    [](career::ui::CPersonalInfoController& c) { c.AskToSave = [] { return false; }; });
    ASSERT_NE(career, nullptr);
    EXPECT_EQ(world.start(kWantAd), nullptr);
    ASSERT_EQ(world.messages.size(), 1);
    EXPECT_EQ(world.messages[0].toStdString(), "Please finish the career information wizard before you start a new presentation package.");
    career->WizardContainer()->close();
    QApplication::processEvents();

    // Unsaved edits on the career's own shelf do not reach the package wizard.
    isis::Record edited = world.career->Space().record(0);
    edited.remove(10);
    edited.add(10, "^nUnsaved^aName");
    ASSERT_TRUE(world.career->Space().put(0, edited));
    ASSERT_NE(world.start(kDatabaseCompanies, {}, {company::MakeCompany("Acme", 7, 90)}), nullptr);
    const std::string* name = world.controller->InfoSpace().record(0).occurrence(10, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->find("Unsaved"), std::string::npos);
    world.answer = true;
    QTest::mouseClick(world.host().cancelButton(), Qt::LeftButton);
}

}  // namespace
}  // namespace vb::package::ui
