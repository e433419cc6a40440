/*
 * Tests the preferences, tip-of-the-day and about dialogs, each over an AppSettings whose values
 * live in an in-memory store loaded as on a first start. PreferencesTest finds widgets by object
 * name through child(), works them as a user would, and checks both the raw store through stored()
 * and AppSettings, so a choice counts only once it has gone through to the store. TipDialogTest
 * fills a "tips" database in a temporary folder with three records and checks which tip is shown
 * first, how Next wraps and which number is written back. Two smaller tests cover the keyring's
 * key for a server and user, and the about box's table of libraries.
 */
#include "app/ui/about_dialog.h"
#include "app/ui/preferences_dialog.h"
#include "app/ui/tip_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "app/setting_change.h"
#include "app/tips.h"
#include "foundation/settings.h"
#include "help/ui/help_files.h"
#include "isis/isis_application.h"
#include "mail/ui/password_keyring.h"
#include "support/test_support.h"
#include "support/program_texts.h"

namespace vb::app::ui {
namespace {

using foundation::SettingValue;

// Answers every lookup with an empty command, so loading the settings can pick up no command from
// the desktop.
class NoOpenCommands final : public OpenCommandLookup {
public:
    std::string AssociatedOpenCommand(std::string_view) const override { return {}; }
};

// Settings as after a first start, in memory.
class SettingsFixture : public ::testing::Test {
protected:
    // Loading runs in the constructor, so every test body and every dialog starts from the loaded
    // first-start state rather than from an empty store.
    SettingsFixture() { settings.LoadSettings(openCommands); }

    // Reads the store directly, past AppSettings; nullopt means nothing was ever written under
    // that name.
    std::optional<SettingValue> stored(std::string_view name) const { return store.Read(kConfSection, name); }

    foundation::MemorySettings store;
    NoOpenCommands openCommands;
    // Members are built in the order they are declared, so store and openCommands already exist
    // when settings binds to store; declaring settings first would hand it a store not yet
    // constructed.
    AppSettings settings{store};
};

class PreferencesTest : public SettingsFixture {
public:  // the table of cases reaches the helpers
    // The dialog under test: the one a case made, else one made on first use.
    CPreferences& dialog() {
        // While EveryChoiceIsWrittenTheMomentItIsMade runs a case, m_current points at that case's
        // dialog, and it wins, so the case lambdas reach the dialog the case made.
        if (m_current) return *m_current;
        // Made on first use, so a test can still change choices, as the keyring test does, before
        // the dialog reads them; changes made after the first call no longer reach it.
        if (!m_dialog) m_dialog = std::make_unique<CPreferences>(vb::test::programTexts(), settings, choices);
        return *m_dialog;
    }
    template <class T>
    T* child(const char* name) {
        T* found = dialog().findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; the message names the missing object.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Only string values are searched, for the secret as a substring; numbers cannot hold it and
    // are skipped.
    void expectNothingStoredContains(const std::string& secret) const {
        for (const auto& [name, value] : store.Section(kConfSection)) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                EXPECT_EQ(text->find(secret), std::string::npos) << name;
            }
        }
    }
    // Buttons in different groups share names such as "on" and "off", so the search starts at the
    // named group box to pick the right one.
    QRadioButton* choice(const char* group, const char* button) {
        return child<QGroupBox>(group)->findChild<QRadioButton*>(QString::fromLatin1(button));
    }

    // Two spelling languages to choose from, and no keyring, which makes the dialog say the
    // password will be asked for each time.
    PreferencesChoices choices{{"English (American)", "Spanish"}, nullptr};
    // Not owned; set only while one case of the table runs.
    CPreferences* m_current = nullptr;

private:
    // Declared after store and settings, so it is destroyed before them and the dialog never
    // outlives the settings it writes to.
    std::unique_ptr<CPreferences> m_dialog;
};

TEST_F(PreferencesTest, ShowsTheStoredValues) {
    // All changes come before the first child() call, which is when the dialog is made and reads
    // them.
    ChangeSetting(settings, "fSonidos", 0);
    ChangeSetting(settings, "fChronoReversed", 0);
    ChangeSetting(settings, "sSmtpHost", std::string("smtp.example.org"));
    ChangeSetting(settings, "ordSmtpPort", 465);
    ChangeSetting(settings, "ordSmtpSecurity", kSmtpImplicitTls);
    EXPECT_TRUE(choice("grpSound", "off")->isChecked());
    EXPECT_TRUE(choice("grpWizardHelp", "on")->isChecked());
    EXPECT_TRUE(choice("grpJobOrder", "asEntered")->isChecked());
    EXPECT_EQ(child<QLineEdit>("txtSmtpHost")->text(), "smtp.example.org");
    EXPECT_EQ(child<QSpinBox>("spnSmtpPort")->value(), 465);
    EXPECT_EQ(child<QComboBox>("cboSmtpSecurity")->currentData().toInt(), kSmtpImplicitTls);
    EXPECT_EQ(child<QLineEdit>("txtEditorCommand")->text(), "") << "nil stands for no command";
    EXPECT_FALSE(child<QLineEdit>("txtEditorCommand")->isEnabled());
}

// One action may write several settings: choosing the job order writes both fChronoReversed and
// fSortWorkExperience, so each case lists all it expects.
TEST_F(PreferencesTest, EveryChoiceIsWrittenTheMomentItIsMade) {
    struct Case {
        const char* what;
        std::function<void(PreferencesTest&)> act;
        std::vector<std::pair<const char*, SettingValue>> expected;
    };
    const Case cases[] = {
        {"sound off", [](PreferencesTest& t) { t.choice("grpSound", "off")->click(); }, {{"fSonidos", 0}}},
        {"wizard help off", [](PreferencesTest& t) { t.choice("grpWizardHelp", "off")->click(); },
         {{"fWizardHelpAutoOn", 0}}},
        {"tips off", [](PreferencesTest& t) { t.choice("grpTips", "off")->click(); }, {{"fTrucos", 0}}},
        {"jobs as entered", [](PreferencesTest& t) { t.choice("grpJobOrder", "asEntered")->click(); },
         {{"fChronoReversed", 0}, {"fSortWorkExperience", 0}}},
        {"emphasis", [](PreferencesTest& t) { t.child<QCheckBox>("chkEmphasize")->click(); },
         {{"fEmphasizeCoverLetter", 1}}},
        {"own editor",
         [](PreferencesTest& t) {
             // The command field stays disabled until the box is ticked, so the click must come
             // before the typing.
             t.child<QCheckBox>("chkOwnEditor")->click();
             // Typed one key at a time; the expected value is the whole text, so the write after
             // the last key must leave the full command.
             QTest::keyClicks(t.child<QLineEdit>("txtEditorCommand"), "abiword --nosplash");
         },
         {{"fUserDefinedExternalEditor", 1}, {"sUserDefinedExternalEditor", std::string("abiword --nosplash")}}},
        {"mail server",
         [](PreferencesTest& t) {
             QTest::keyClicks(t.child<QLineEdit>("txtSmtpHost"), "mail.example.net");
             QTest::keyClicks(t.child<QLineEdit>("txtSmtpUser"), "maria");
             auto* security = t.child<QComboBox>("cboSmtpSecurity");
             // setCurrentIndex does not emit activated, the user-only signal, so the test emits it
             // by hand to make the dialog write. Index 1 is expected as kSmtpImplicitTls, and the
             // port follows it to 465.
             security->setCurrentIndex(1);
             emit security->activated(1);
         },
         {{"sSmtpHost", std::string("mail.example.net")}, {"sSmtpUser", std::string("maria")},
          {"ordSmtpSecurity", kSmtpImplicitTls}, {"ordSmtpPort", 465}}},
        {"spelling",
         [](PreferencesTest& t) {
             auto* spelling = t.child<QComboBox>("cboSpellingLanguage");
             spelling->setCurrentIndex(spelling->findText("Spanish"));
             // Picked by its text rather than by index, then announced with activated as a user
             // choice would be.
             emit spelling->activated(spelling->currentIndex());
         },
         {{"sSpellingLanguage", std::string("Spanish")}}},
        {"company database",
         [](PreferencesTest& t) { QTest::keyClicks(t.child<QLineEdit>("txtCompanyDatabase"), "/srv/companies/emp.mst"); },
         {{"sCompanyDatabase", std::string("/srv/companies/emp.mst")}}},
    };
    for (const Case& c : cases) {
        // Each case on fresh settings, so one case's writes cannot pass for another's.
        store = foundation::MemorySettings();
        settings.LoadSettings(openCommands);
        // Each case gets its own dialog on the stack; m_current is cleared at the end of the loop
        // body, before this dialog is destroyed.
        CPreferences preferences(vb::test::programTexts(), settings, choices);
        m_current = &preferences;
        c.act(*this);
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(stored(name), std::optional<SettingValue>(value)) << c.what << ": " << name;
            // The default -99 is returned only when the name is absent, so a missing setting fails
            // this comparison rather than passing as 0.
            EXPECT_EQ(settings.ReadSetting(kConfSection, name, SettingValue(-99)), value) << c.what << ": " << name;
        }
        m_current = nullptr;
    }
}

// Four settings are moved away from their recommended values first, so the button has something to
// put back; both the store and the widgets must show the recommended values afterwards.
TEST_F(PreferencesTest, RecommendedSettingsPutBackTheFirstThreeTabs) {
    choice("grpSound", "off")->click();
    choice("grpTips", "off")->click();
    choice("grpJobOrder", "asEntered")->click();
    child<QCheckBox>("chkEmphasize")->click();
    child<QPushButton>("cmdRecommended")->click();
    for (const char* name : {"fSonidos", "fTrucos", "fChronoReversed", "fSortWorkExperience"}) {
        EXPECT_EQ(stored(name), std::optional<SettingValue>(1)) << name;
    }
    EXPECT_EQ(stored("fEmphasizeCoverLetter"), std::optional<SettingValue>(0));
    EXPECT_TRUE(choice("grpSound", "on")->isChecked());
    EXPECT_TRUE(choice("grpJobOrder", "latestFirst")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkEmphasize")->isChecked());
}

// The password never reaches the settings store. Without a keyring it is
// not kept at all and the user is told it will be asked for each time.
TEST_F(PreferencesTest, ThePasswordNeverGoesToTheSettings) {
    QLineEdit* password = child<QLineEdit>("txtSmtpPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The password field opens only once both server and user are filled in.
    EXPECT_FALSE(password->isEnabled()) << "no server and user yet";
    QTest::keyClicks(child<QLineEdit>("txtSmtpHost"), "smtp.example.org");
    EXPECT_FALSE(password->isEnabled());
    QTest::keyClicks(child<QLineEdit>("txtSmtpUser"), "maria");
    ASSERT_TRUE(password->isEnabled());
    QTest::keyClicks(password, "s3cret-Passw0rd");
    // keyClicks types no Return and moves no focus, so editingFinished, where the dialog takes the
    // password, is emitted by hand.
    emit password->editingFinished();
    EXPECT_EQ(password->text(), "") << "not left in the window either";
    EXPECT_EQ(child<QLabel>("lblPasswordNote")->text(),
              "No keyring is available: you will be asked for the password each time you send.");
    // A substring of the typed password, so any stored text holding it, whole or in part, fails.
    expectNothingStoredContains("s3cret");
}

TEST_F(PreferencesTest, AKeyringThatDoesNotAnswerLeavesThePasswordUnkept) {
    // A session bus nobody serves: the keyring job fails.
    vb::test::TempDir dir;
    // The bus address points to a socket path inside an empty temporary folder where nothing
    // listens, so the keyring job fails. The variable stays set for the rest of the test process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + QByteArray::fromStdString((dir / "no-bus").string()));
    PasswordKeyring keyring;
    // Set before the first child() call, since the dialog is made then and reads choices only
    // once.
    choices.keyring = &keyring;
    QLineEdit* password = child<QLineEdit>("txtSmtpPassword");
    // Before any save is tried, the note promises the keyring.
    EXPECT_EQ(child<QLabel>("lblPasswordNote")->text(),
              "Your password is kept in your desktop's keyring, never in the settings file.");
    QTest::keyClicks(child<QLineEdit>("txtSmtpHost"), "smtp.example.org");
    QTest::keyClicks(child<QLineEdit>("txtSmtpUser"), "maria");
    QTest::keyClicks(password, "s3cret");
    emit password->editingFinished();
    QLabel* note = child<QLabel>("lblPasswordNote");
    // The keyring job finishes later; qWaitFor runs the event loop for up to 20000 ms until the
    // note reports the failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return note->text().contains("could not be saved"); }, 20000))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("asked for the password each time"));
    expectNothingStoredContains("s3cret");
}

TEST_F(PreferencesTest, HelpButtonAndF1AskForAListedHelpPage) {
    QStringList asked;
    // Each request adds one page name, so the button and F1 together must give two.
    QObject::connect(&dialog(), &CPreferences::helpRequested, [&](const QString& page) { asked << page; });
    auto* buttons = dialog().findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Help)->click();
    // F1 reaches the dialog only once it is shown and active; the key goes to the focused widget
    // if there is one, else to the dialog itself.
    dialog().show();
    dialog().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog(), Qt::Key_F1);
    ASSERT_EQ(asked, QStringList({"CPreferences.html", "CPreferences.html"}));
    const auto& listed = help::kHelpPageNames;
    // The page asked for must be one of the help page names that are listed.
    EXPECT_NE(std::find(std::begin(listed), std::end(listed), asked[0].toStdString()), std::end(listed));
}

TEST(PasswordKeyringTest, OneEntryPerServerAndUser) {
    EXPECT_EQ(PasswordKeyring::keyFor(" SMTP.Example.org ", "maria "), "smtp:maria@smtp.example.org");
    EXPECT_NE(PasswordKeyring::keyFor("a.example", "maria"), PasswordKeyring::keyFor("b.example", "maria"));
}

// The tip dialog over a small tips database.
class TipDialogTest : public SettingsFixture {
protected:
    // Three records, each with field 10, written in order, so they are tips 1 to 3; ^c holds the
    // text and ^a an author, shown as a "-- " line under the tip.
    TipDialogTest() {
        auto space = engine.createSpace("tips");
        for (const char* value : {"^cFirst tip.", "^cSecond tip.^aA. Person", "^cThird tip."}) {
            auto mfn = space->newRecord(0);
            isis::Record record(*mfn);
            record.add(10, value);
            (void)space->put(0, std::move(record));
            (void)space->write(0);
        }
    }
    vb::test::TempDir dir;
    // dir is declared first, so the folder exists when the engine is built over it and outlives
    // it.
    isis::IsisApplication engine{dir.path()};
};

// The stored number is the tip shown first and, after accept, the one to show next: starting at 3
// shows 3, Next wraps to 1, then 2, so 3 is written back.
TEST_F(TipDialogTest, StartsAtTheStoredTipAndWrapsAfterTheLast) {
    ChangeSetting(settings, "ordUltTruco", 3);
    TipBook book(engine, "tips");
    CTip tip(vb::test::programTexts(), book, settings);
    EXPECT_EQ(tip.tipLabel()->text(), "Third tip.");
    tip.nextButton()->click();
    EXPECT_EQ(tip.tipLabel()->text(), "First tip.");
    tip.nextButton()->click();
    EXPECT_EQ(tip.tipLabel()->text(), "Second tip.\n\n-- A. Person");
    tip.accept();
    EXPECT_EQ(stored("ordUltTruco"), std::optional<SettingValue>(3));
    EXPECT_EQ(stored("fTrucos"), std::optional<SettingValue>(1));
}

TEST_F(TipDialogTest, StoredNumberBeyondTheLastStartsAgainAtTipOne) {
    // 40 is past the three tips, so the dialog starts at 1 and the next number becomes 2.
    ChangeSetting(settings, "ordUltTruco", 40);
    TipBook book(engine, "tips");
    CTip tip(vb::test::programTexts(), book, settings);
    EXPECT_EQ(tip.tipLabel()->text(), "First tip.");
    EXPECT_EQ(tip.nextNumber(), 2);
}

// The tooltip tells what a click would do: "Stop showing" while ticked, "Show" once unticked.
TEST_F(TipDialogTest, CheckBoxTipFollowsItsState) {
    TipBook book(engine, "tips");
    CTip tip(vb::test::programTexts(), book, settings);
    QCheckBox* box = tip.showOnStartup();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->toolTip(), "Stop showing Tips! on startup");
    box->click();
    EXPECT_EQ(box->toolTip(), "Show Tips! on startup");
    box->click();
    EXPECT_EQ(box->toolTip(), "Stop showing Tips! on startup");
}

TEST_F(TipDialogTest, WithoutATipsDatabaseTheDialogSaysSo) {
    // A path with no database: the dialog shows its message, Next is off, and reject leaves the
    // number at its loaded value of 1.
    TipBook book(engine, "missing/tips");
    CTip tip(vb::test::programTexts(), book, settings);
    EXPECT_EQ(tip.tipLabel()->text(), "No tips are available. The tips database could not be read.");
    EXPECT_FALSE(tip.nextButton()->isEnabled());
    tip.reject();
    EXPECT_EQ(stored("ordUltTruco"), std::optional<SettingValue>(1)) << "the number stays where it was";
}

TEST(AboutTest, ShowsVersionLicenceAndEveryLibraryWithItsLicence) {
    CAbout about(vb::test::programTexts(), QStringLiteral("2.7.1"));
    const QString version = about.findChild<QLabel*>("lblVersion")->text();
    EXPECT_TRUE(version.contains("Version 2.7.1")) << version.toStdString();
    EXPECT_TRUE(about.findChild<QLabel*>("lblLicence")->text().contains("All rights reserved"));
    // At least three libraries, so the loop below checks real rows.
    ASSERT_GE(CAbout::Libraries().size(), 3u);
    const QString table = about.libraries()->text();
    for (const LibraryNotice& library : CAbout::Libraries()) {
        // Each row is expected as a name cell followed by a licence cell, both HTML-escaped so
        // names holding & or < still match the table text.
        const QString row = QStringLiteral("<td>%1</td><td>%2</td>")
                                .arg(QString::fromUtf8(library.name).toHtmlEscaped(),
                                     QString::fromUtf8(library.licence).toHtmlEscaped());
        EXPECT_TRUE(table.contains(row)) << library.name;
    }
}

}  // namespace
}  // namespace vb::app::ui
