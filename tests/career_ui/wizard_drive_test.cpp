// The career wizard driven as a user drives it: typing, Next, Back, the
// record navigators, Stop (Yes and No) and Finish; checked against the
// record its file holds afterwards.
#include "career/career_record.h"
#include "career/ui/choosers.h"
#include "career/ui/detail_dialogs.h"
#include "career/ui/personal_info_controller.h"
#include "career/ui/personal_info_pages.h"
#include "career_ui_fixture.h"
#include "help/ui/tabbed_help.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QListWidget>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

#include "foundation/resources.h"
#include "support/program_texts.h"

namespace vb::career::ui {
namespace {

// Drives one wizard at a time against the fixture's record; start follows storeRecord or reopen so
// the controller reads the current file.
class WizardDrive : public test::CareerRecordFixture {
protected:
    void start() {
        m_controller = std::make_unique<CPersonalInfoController>(
            vb::test::programTexts(), *m_info, QString::fromStdString((m_root.path() / "help").string()));
        // Each call reports whether the change was saved; the Stop test expects false for No and
        // true for Yes.
        m_controller->PersonalInfoChanged = [this](bool saved) { m_saved.push_back(saved); };
        m_controller->Create();
        m_wizard = m_controller->WizardContainer();
        ASSERT_NE(m_wizard, nullptr);
        EXPECT_EQ(m_wizard->CurrentStep(), 1);
    }
    // Starts the wizard with the problems it reports collected in m_reported.
    void startReporting() {
        m_controller = std::make_unique<CPersonalInfoController>(
            vb::test::programTexts(), *m_info, QString::fromStdString((m_root.path() / "help").string()));
        m_controller->ReportProblem = [this](const QString& message) { m_reported << message; };
        m_controller->Create();
        m_wizard = m_controller->WizardContainer();
    }
    void next() { m_wizard->nextButton()->click(); }
    void back() { m_wizard->backButton()->click(); }
    // Moves by clicking Next and Back, so every page's leave handling runs on the way, and fails
    // if a page refuses to change step.
    void goTo(int step) {
        while (m_wizard->CurrentStep() < step) next();
        while (m_wizard->CurrentStep() > step) back();
        ASSERT_EQ(m_wizard->CurrentStep(), step);
    }
    // Stop (or Finish) with the answer to the save question, when one comes.
    void stop(QMessageBox::StandardButton answer, bool expectQuestion = true) {
        // The handler records the modal's text, or its class name when it is not a message box,
        // notes whether it asked to save, and presses the given answer; other modal widgets are
        // left unanswered.
        bool asked = false;
        QString seen;
        auto done = test::whenModalOpens([&asked, &seen, answer](QWidget& box) {
            auto* message = qobject_cast<QMessageBox*>(&box);
            seen = message ? message->text() : QString::fromLatin1(box.metaObject()->className());
            asked = message && message->text().contains(QStringLiteral("save the changes"));
            if (message) message->button(answer)->click();
        });
        // On the last step this same button finishes without a question, which is why the Finish
        // tests pass expectQuestion as false.
        m_wizard->cancelButton()->click();
        EXPECT_EQ(asked, expectQuestion) << seen.toStdString();
        // Destroying the controller closes the wizard, so the next start builds a fresh one from
        // the file.
        m_controller.reset();
    }
    template <class Page>
    Page& page(int step) {
        return *dynamic_cast<Page*>(m_controller->Page(step));
    }
    // Focus first, then keys one at a time, so text goes through the same filters as a user's
    // typing.
    void type(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    std::vector<std::string> all(isis::Tag tag) {
        std::vector<std::string> values;
        // Read again from the file on every call.
        const isis::Record record = stored();
        for (auto value : record.occurrences(tag)) values.emplace_back(value);
        return values;
    }

    std::unique_ptr<CPersonalInfoController> m_controller;
    wizard::CWizard* m_wizard = nullptr;
    std::vector<bool> m_saved;
    QStringList m_reported;
};

// On a first run the first situation option is preselected, step 4 shows the related-experience
// section, and step 5 hides the jobs and gives the profile box more than 200 pixels.
TEST_F(WizardDrive, FirstRunShowsFirstJobLayout) {
    start();
    EXPECT_EQ(m_wizard->StepCount(), 9);
    goTo(2);
    EXPECT_TRUE(page<CPersonalInfoPage1>(2).m_options[0]->isChecked());
    goTo(4);
    EXPECT_TRUE(m_controller->Page(4)->Section(QStringLiteral("professional_experience"))->frame->isVisible());
    goTo(5);
    auto& profilePage = page<CPersonalInfoPage4>(5);
    EXPECT_FALSE(profilePage.Section(QStringLiteral("work_experience"))->frame->isVisible());
    EXPECT_GT(profilePage.m_profile->height(), 200);
    // The help follows the page.
    EXPECT_TRUE(m_controller->Help()->currentUrl().endsWith(QStringLiteral("personalInfo4.html#intro")));
    stop(QMessageBox::No);
}

TEST_F(WizardDrive, NameTypedThenNextIsParsedBeforeTheStepChanges) {
    start();
    goTo(2);
    auto& contact = page<CPersonalInfoPage1>(2);
    type(contact.m_name.box, QStringLiteral("Dr. Ann Bell Jr."));
    // Next parses the name before the step changes: title, forename, surname and suffix go to ^d,
    // ^n, ^a and ^s, and tag 12 gets "AB" from the first letters of forename and surname.
    next();
    EXPECT_EQ(m_wizard->CurrentStep(), 3);
    EXPECT_EQ(m_controller->getNonRepField(10), QStringLiteral("^dDr.^nAnn^aBell^sJr."));
    EXPECT_EQ(m_controller->getNonRepField(12), QStringLiteral("AB"));

    // An unusual name opens the dialog before the step changes.
    back();
    // A single-word name cannot be split, so Next first opens the name dialog with the word as
    // forename; the handler adds a surname and accepts.
    contact.m_name.box->clear();
    type(contact.m_name.box, QStringLiteral("Cher"));
    bool dialogShown = false;
    auto done = test::whenModalOpens([&dialogShown](QWidget& dialog) {
        auto* details = qobject_cast<CNameDetails*>(&dialog);
        dialogShown = details != nullptr && details->m_forename->text() == QStringLiteral("Cher");
        if (details) {
            details->m_surname->setText(QStringLiteral("Sarkisian"));
            details->accept();
        }
    });
    next();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(m_wizard->CurrentStep(), 3);
    EXPECT_EQ(contact.m_name.box->text(), QStringLiteral("Cher Sarkisian"));
    stop(QMessageBox::Yes);
    // The stored name keeps its empty ^d and ^s sub-fields.
    EXPECT_EQ(first(stored(), 10), "^d^nCher^aSarkisian^s");
}

TEST_F(WizardDrive, StopWithNoKeepsTheFileAndYesWritesStepsTwoAndThree) {
    storeRecord({{24, "old@example.com"}});
    // Run twice over the same stored email: No must leave the file untouched, Yes must write both
    // the contact page and the college page.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        start();
        goTo(2);
        auto& contact = page<CPersonalInfoPage1>(2);
        EXPECT_EQ(contact.m_email->text(), QStringLiteral("old@example.com"));
        contact.m_email->clear();
        // The leading and trailing spaces are trimmed before saving.
        type(contact.m_email, QStringLiteral("  ann@example.org "));
        next();
        RepSection* college = m_controller->Page(3)->Section(QStringLiteral("college"));
        type(college->boxes['b'], QStringLiteral("BSc Nursing"));
        college->combos['a']->setEditText(QStringLiteral("2019"));
        stop(answer);
        if (answer == QMessageBox::No) {
            EXPECT_EQ(first(stored(), 24), "old@example.com");
            EXPECT_EQ(stored().occurrenceCount(41), 0);
            // The next run starts from the file again.
            reopen();
        } else {
            EXPECT_EQ(first(stored(), 24), "ann@example.org");
            // Every sub-field bound to the college section is written, empty ones included, in
            // letter order.
            EXPECT_EQ(all(41), std::vector<std::string>{"^a2019^bBSc Nursing^c^g^m^n^o"});
        }
    }
    EXPECT_EQ(m_saved, (std::vector<bool>{false, true}));
}

TEST_F(WizardDrive, FinishSavesWithoutAskingAndTheSituationComesBack) {
    start();
    goTo(2);
    QTest::mouseClick(page<CPersonalInfoPage1>(2).m_options[5], Qt::LeftButton);
    goTo(9);
    stop(QMessageBox::Yes, /*expectQuestion=*/false);
    // Choosing the sixth option writes these two flags, and the choice comes back on the next run.
    EXPECT_EQ(first(stored(), 107), "t");
    EXPECT_EQ(first(stored(), 102), "nil");

    start();
    goTo(2);
    EXPECT_TRUE(page<CPersonalInfoPage1>(2).m_options[5]->isChecked());
    // Option 6 is not "first job": step 5 shows the jobs and a small profile.
    goTo(5);
    EXPECT_TRUE(m_controller->Page(5)->Section(QStringLiteral("work_experience"))->frame->isVisible());
    goTo(4);
    EXPECT_FALSE(m_controller->Page(4)->Section(QStringLiteral("professional_experience"))->frame->isVisible());
    stop(QMessageBox::No);
}

TEST_F(WizardDrive, EveryCharacterButTheReservedTwoRoundTrips) {
    // Every punctuation mark shown here, Polish letters and Japanese characters must survive a
    // save and a reload; only the caret and the section sign are removed.
    const QString honour = QStringLiteral("Prize (1st) = #1 <best> 'young' | \"Łódź\" 東京");
    start();
    goTo(8);
    auto& additional = page<CPersonalInfoPage7>(8);
    // Keys for the Latin part; letters beyond Latin-1 arrive as input-method text.
    type(additional.m_boxes[0], QStringLiteral("^Prize (1st) = #1 <best> 'young' | \""));
    additional.m_boxes[0]->insertPlainText(QStringLiteral("Łódź"));
    type(additional.m_boxes[0], QStringLiteral("\" "));
    additional.m_boxes[0]->insertPlainText(QStringLiteral("東京"));
    type(additional.m_boxes[0], QStringLiteral("\u00A7"));
    // The pasted text loses its caret and section sign as well.
    additional.m_boxes[1]->insertPlainText(QStringLiteral("Choir^ singer\u00A7"));  // pasted
    EXPECT_EQ(additional.m_boxes[0]->toPlainText(), honour);
    goTo(9);
    stop(QMessageBox::Yes, false);
    // Tags 66 and 67 hold the two boxes; neither stored value may contain a reserved character.
    for (isis::Tag tag : {66, 67}) {
        const std::string value = first(stored(), tag);
        EXPECT_FALSE(value.empty()) << tag;
        EXPECT_EQ(value.find('^'), std::string::npos) << tag;
        EXPECT_EQ(value.find("\u00A7"), std::string::npos) << tag;
    }
    // Reopening and starting again must show the text exactly as it was shown before the save.
    reopen();
    start();
    goTo(8);
    EXPECT_EQ(page<CPersonalInfoPage7>(8).m_boxes[0]->toPlainText(), honour);
    EXPECT_EQ(page<CPersonalInfoPage7>(8).m_boxes[1]->toPlainText(), QStringLiteral("Choir singer"));
    stop(QMessageBox::No);
}

TEST_F(WizardDrive, TwelveAchievementLinesFoldIntoTen) {
    storeRecord({{103, "t"}});
    start();
    goTo(4);
    RepSection* related = m_controller->Page(4)->Section(QStringLiteral("professional_experience"));
    ASSERT_TRUE(related->frame->isVisible());
    QStringList lines;
    for (int i = 1; i <= 12; ++i) lines << QStringLiteral("line %1").arg(i);
    type(related->boxes['a'], QStringLiteral("Customer service"));
    related->achievements->setFocus();
    related->achievements->setPlainText(lines.join(QChar('\n')));
    // Back then Next leaves and re-enters the page, which is what triggers the folding.
    back();
    next();
    const QStringList shown = related->achievements->toPlainText().split(QChar('\n'));
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown[9], QStringLiteral("line 10 line 11 line 12"));
    stop(QMessageBox::Yes);
    EXPECT_EQ(stored().occurrenceCount(43), 1);
    // The folded text is saved in the ^z sub-field of the single occurrence.
    EXPECT_NE(first(stored(), 43).find("^zline 10 line 11 line 12"), std::string::npos);
}

// Duties typed with Enter are kept with CR LF, the one line break the record
// holds (a bare LF cut the career report short); a break stored in another
// form by an older copy is shown as a line break and written back as CR LF.
TEST_F(WizardDrive, DutiesOnSeveralLinesAreStoredWithOneLineBreakForm) {
    // The stored duties use a bare LF; they must show as two lines and come back as CR LF.
    storeRecord({{103, "t"}, {105, "t"}, {43, "^aSupport^nAnswered calls\nFixed printers"}});
    start();
    goTo(4);
    RepSection* related = m_controller->Page(4)->Section(QStringLiteral("professional_experience"));
    auto* relatedDuties = static_cast<QPlainTextEdit*>(related->boxes['n']);
    EXPECT_EQ(relatedDuties->toPlainText(), QStringLiteral("Answered calls\nFixed printers"));
    goTo(5);
    RepSection* jobs = m_controller->Page(5)->Section(QStringLiteral("work_experience"));
    type(jobs->boxes['j'], QStringLiteral("Clerk"));
    type(jobs->boxes['e'], QStringLiteral("Sold tickets"));
    // Return inside the duties box starts a new line, which must be stored as CR LF.
    QTest::keyClick(jobs->boxes['e'], Qt::Key_Return);
    QTest::keyClicks(jobs->boxes['e'], QStringLiteral("Kept the books"));
    goTo(9);
    stop(QMessageBox::Yes, false);
    const std::string job = first(stored(), 52);
    const std::string related43 = first(stored(), 43);
    EXPECT_NE(job.find("^eSold tickets\r\nKept the books"), std::string::npos) << job;
    EXPECT_NE(related43.find("^nAnswered calls\r\nFixed printers"), std::string::npos) << related43;
    // Every LF in both stored values must follow a CR.
    for (const std::string& value : {job, related43}) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\n') {
                EXPECT_TRUE(i > 0 && value[i - 1] == '\r') << "bare LF in " << value;
            }
        }
    }
}

TEST_F(WizardDrive, NavigatorButtonsOnTheJobsSection) {
    // Three jobs; the navigator starts on the first in state 1, as in the navigator tests.
    storeRecord({{105, "t"}, {52, "^aSales^jClerk^cShop A"}, {52, "^jManager^cShop B"}, {52, "^jOwner^cShop C"}});
    start();
    goTo(5);
    RepSection* jobs = m_controller->Page(5)->Section(QStringLiteral("work_experience"));
    EXPECT_EQ(jobs->navigator.State(), 1);
    EXPECT_EQ(jobs->total->text(), QStringLiteral("of 3"));
    QTest::mouseClick(jobs->Button(3), Qt::LeftButton);  // Last
    EXPECT_EQ(static_cast<QLineEdit*>(jobs->boxes['j'])->text(), QStringLiteral("Owner"));
    // Deleting the last moves to the second, now the last, so the state is 3 and the counter shows
    // 2.
    QTest::mouseClick(jobs->Button(5), Qt::LeftButton);  // Delete the last of three
    EXPECT_EQ(jobs->navigator.State(), 3);
    EXPECT_EQ(jobs->actual->text(), QStringLiteral("2"));
    // The help follows the navigator.
    EXPECT_TRUE(m_controller->Help()->currentUrl().endsWith(QStringLiteral("#work_experience")));
    QTest::mouseClick(jobs->Button(4), Qt::LeftButton);  // New
    type(jobs->boxes['j'], QStringLiteral("Driver"));
    type(jobs->achievements, QStringLiteral("Cut fuel costs by 12%"));
    // The achievements box is refilled for each occurrence, so the first job's empty achievements
    // replace Driver's.
    QTest::mouseClick(jobs->Button(0), Qt::LeftButton);  // First
    EXPECT_EQ(static_cast<QLineEdit*>(jobs->boxes['j'])->text(), QStringLiteral("Clerk"));
    EXPECT_TRUE(jobs->achievements->toPlainText().isEmpty());
    stop(QMessageBox::Yes);
    const auto jobsStored = all(52);
    ASSERT_EQ(jobsStored.size(), 3u);
    // The second job is rewritten with every bound sub-field letter, empty ones included, in
    // letter order.
    EXPECT_EQ(jobsStored[1], "^a^b^c" "Shop B^e^f^jManager^q^r^s^t^u^v^w^x^y^z");
    EXPECT_NE(jobsStored[2].find("^jDriver"), std::string::npos);
    // The achievement typed into the box is stored under ^q.
    EXPECT_NE(jobsStored[2].find("^qCut fuel costs by 12%"), std::string::npos);
}

TEST_F(WizardDrive, SectionIconTurnsTypedAndPhonesAreKept) {
    start();
    goTo(2);
    RepSection* phones = m_controller->Page(2)->Section(QStringLiteral("phone"));
    // The icon number changes once the section has content; typing also creates the first
    // occurrence, state 4.
    EXPECT_EQ(phones->icon->property("iconNumber").toInt(), 122);
    type(phones->boxes['z'], QStringLiteral("+48 12 345 67 89"));
    EXPECT_EQ(phones->icon->property("iconNumber").toInt(), 142);
    EXPECT_EQ(phones->navigator.State(), 4);
    phones->combos['t']->setEditText(QStringLiteral("Mobile"));
    goTo(9);
    stop(QMessageBox::Yes, false);
    EXPECT_EQ(all(20), std::vector<std::string>{"^tMobile^z+48 12 345 67 89"});
}

TEST_F(WizardDrive, ExamplesAndSuggestionsArePastedWithoutMarkUp) {
    storeRecord({{105, "t"}});
    start();
    goTo(5);
    auto& profilePage = page<CPersonalInfoPage4>(5);
    RepSection* jobs = profilePage.Section(QStringLiteral("work_experience"));
    // Selects the given row in the next phrase chooser and accepts it; any other modal widget is
    // ignored.
    auto pickRow = [](int row) {
        return test::whenModalOpens([row](QWidget& dialog) {
            auto* chooser = qobject_cast<CMultilineChooser*>(&dialog);
            if (!chooser) return;
            chooser->List()->setCurrentRow(row);
            chooser->accept();
        });
    };
    const QStringList achievements = LoadPhrases("career_ui/achievements.txt");
    {
        auto answer = pickRow(0);
        jobs->frame->findChild<QPushButton*>(QStringLiteral("achievementExamples"))->click();
        ASSERT_TRUE(answer->answered());
    }
    // The phrase is pasted as plain text: no bold mark-up, but its bracketed placeholder stays for
    // the user to fill.
    const QString phrase = jobs->achievements->toPlainText();
    EXPECT_FALSE(phrase.isEmpty());
    EXPECT_FALSE(phrase.contains(QChar('\n')));  // an empty box takes the phrase alone
    EXPECT_FALSE(phrase.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(phrase.contains(QStringLiteral("[enter")));
    EXPECT_EQ(static_cast<QLineEdit*>(jobs->boxes['q'])->text(), phrase);  // saved to the hidden boxes
    {
        auto answer = pickRow(1);
        jobs->frame->findChild<QPushButton*>(QStringLiteral("achievementExamples"))->click();
    }
    // A second pick into a box that already holds a phrase goes on a new line.
    EXPECT_EQ(jobs->achievements->toPlainText().split(QChar('\n')).size(), 2);

    QTest::keyClicks(profilePage.m_profile, QStringLiteral("Reliable."));
    {
        auto answer = pickRow(2);
        profilePage.m_suggestions->click();
    }
    // A suggestion added to typed profile text follows it after one space.
    EXPECT_TRUE(profilePage.m_profile->toPlainText().startsWith(QStringLiteral("Reliable. ")));
    EXPECT_FALSE(profilePage.m_profile->toPlainText().contains(QStringLiteral("</b>")));
    stop(QMessageBox::No);
}

// The wizard's help pages: a page cut short (here by a file-size limit, as a
// full disk would) is reported and not left behind, so the next start writes
// it whole; a help folder that cannot be made is reported and the wizard
// still opens.
TEST(CareerHelpPages, APageCutShortIsReportedAndNotKept) {
    vb::test::TempDir root;
    const QString help = QString::fromStdString((root.path() / "help").string());
    const std::filesystem::path pages = root.path() / "help" / "PersonalInfo";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 600;  // every page but the last is larger
    // SIGXFSZ is ignored so that writing past the 600-byte limit fails with an error instead of
    // ending the test process; the limit and the old handler are put back before any check.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The first failing page is named in the report, and the folder must be empty afterwards, with
    // no partial page or scratch file.
    const QString problem = WriteCareerHelpPages(vb::test::programTexts(), help);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(problem.contains(QStringLiteral("personalInfo0.html"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("could not be written"))) << problem.toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(pages)) << "a partial page or scratch file was left";

    // Without the limit the pages are written in full, each equal to the built-in resource it came
    // from.
    EXPECT_EQ(WriteCareerHelpPages(vb::test::programTexts(), help), QString());
    for (const char* name : {"personalInfo0.html", "personalInfo1.html", "personalInfo8.html"}) {
        const auto page = resources::find(std::string("career_ui/help/PersonalInfo/") + name);
        ASSERT_TRUE(page);
        EXPECT_EQ(vb::test::readFile(pages / name), std::string(page->data(), page->size())) << name;
    }
}

TEST_F(WizardDrive, AHelpFolderThatCannotBeMadeIsReportedAndTheWizardOpens) {
    // A plain file where the PersonalInfo folder should be makes the folder impossible to create.
    vb::test::writeFile(m_root.path() / "help" / "PersonalInfo", "a file where the folder belongs");
    startReporting();
    // Exactly one report, naming the folder, and the wizard still starts at step 1.
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_TRUE(m_reported.front().contains(QStringLiteral("PersonalInfo"))) << m_reported.front().toStdString();
    ASSERT_NE(m_wizard, nullptr);
    EXPECT_EQ(m_wizard->CurrentStep(), 1);
    stop(QMessageBox::No);
}

TEST_F(WizardDrive, AChangeThatWouldNotFitTheRecordIsReportedAndTheFieldKeepsItsText) {
    storeRecord({{tags::kEmail, "ann@example.com"}});
    startReporting();
    ASSERT_NE(m_wizard, nullptr);
    // Starting must report nothing, so the single report below comes from the save.
    ASSERT_TRUE(m_reported.isEmpty()) << m_reported.join(QChar('|')).toStdString();
    // Twice the shelf size cannot fit the record; the save is reported and refused, and the field
    // keeps its old value.
    m_controller->SaveNonRepField(tags::kEmail, QString(CPersonalInfo::kShelfSize * 2, QChar('x')));
    ASSERT_EQ(m_reported.size(), 1);
    EXPECT_TRUE(m_reported.front().contains(QStringLiteral("does not fit"))) << m_reported.front().toStdString();
    EXPECT_EQ(m_controller->getNonRepField(tags::kEmail), QStringLiteral("ann@example.com"));
    stop(QMessageBox::No);
}

}  // namespace
}  // namespace vb::career::ui
