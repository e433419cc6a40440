// The career wizard as a user meets it on a desktop: where it and its help
// window appear, where the keyboard focus is on every step and after a
// dialog, the year warning on leaving a year box, and whether every page
// fits at the text size of the run (the runner repeats it at 150 %).
#include "career/ui/career_texts.h"
#include "career/ui/detail_dialogs.h"
#include "career/ui/personal_info_controller.h"
#include "career/ui/personal_info_pages.h"
#include "career_ui_fixture.h"
#include "help/ui/tabbed_help.h"
#include "support/program_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace vb::career::ui {
namespace {

std::string describe(const QWidget* widget) {
    if (!widget) return "nothing";
    return std::string(widget->metaObject()->className()) + " \"" + widget->objectName().toStdString() + '"';
}

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }

class WizardOnDesktop : public test::CareerRecordFixture {
protected:
    void start() {
        m_controller = std::make_unique<CPersonalInfoController>(
            vb::test::programTexts(), *m_info, QString::fromStdString((m_root.path() / "help").string()));
        m_controller->AskToSave = [] { return false; };
        m_controller->Create(true);
        m_wizard = m_controller->WizardContainer();
        ASSERT_NE(m_wizard, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_wizard)) << "the wizard opens as the active window";
        // The window manager decorates the windows a moment after they map.
        waitFor([this] { return m_wizard->frameGeometry() != m_wizard->geometry(); });
        waitFor([this] { return help().frameGeometry() != help().geometry(); });
    }
    void TearDown() override {
        if (m_controller && m_wizard) m_wizard->cancelButton()->click();
        m_controller.reset();
    }
    help::CHelp& help() { return *m_controller->Help(); }
    void next() {
        m_wizard->nextButton()->click();
        QTest::qWait(50);
    }
    QRect area() const { return m_wizard->screen()->availableGeometry(); }
    // The key goes where the keyboard focus is, as a typed key does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
        QTest::keyClick(focus, key, modifiers);
    }
    static void typeText(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
        QTest::keyClicks(focus, text);
    }
    void expectBesideEachOther() {
        // The windows settle once the window manager has decorated them.
        waitFor([this] {
            return area().contains(m_wizard->frameGeometry()) && area().contains(help().frameGeometry()) &&
                   !m_wizard->frameGeometry().intersects(help().frameGeometry());
        });
        const QRect wizard = m_wizard->frameGeometry(), helpFrame = help().frameGeometry();
        EXPECT_TRUE(area().contains(wizard)) << "wizard " << wizard.x() << "," << wizard.y() << " "
                                             << wizard.width() << "x" << wizard.height();
        EXPECT_TRUE(area().contains(helpFrame)) << "help " << helpFrame.x() << "," << helpFrame.y() << " "
                                                << helpFrame.width() << "x" << helpFrame.height();
        if (wizard.width() + helpFrame.width() <= area().width()) {
            EXPECT_FALSE(wizard.intersects(helpFrame)) << "the help window covers the wizard";
        }
        // Both tab labels readable, the check box in the window.
        const QTabBar* tabs = help().tabs()->tabBar();
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(1))) << "the second tab is cut";
        const QRect warn(help().warnBox()->mapTo(&help(), QPoint(0, 0)), help().warnBox()->size());
        EXPECT_TRUE(help().rect().contains(warn)) << "the check box is out of the window";
    }
    void saveScreen(const QString& name) {
        const QString folder = qEnvironmentVariable("VB_SHOT_DIR");
        if (folder.isEmpty()) return;
        QTest::qWait(300);
        QDir().mkpath(folder);
        m_wizard->screen()->grabWindow(0).save(QDir(folder).filePath(name));
    }

    std::unique_ptr<CPersonalInfoController> m_controller;
    wizard::CWizard* m_wizard = nullptr;
};

TEST_F(WizardOnDesktop, OpensActiveOnScreenWithItsHelpBesideIt) {
    start();
    // The window manager may hand the focus round while the help window maps;
    // it has to end in the wizard.
    EXPECT_TRUE(waitFor([this] { return m_wizard->isAncestorOf(QApplication::focusWidget()); }))
        << describe(QApplication::focusWidget());
    ASSERT_TRUE(waitFor([this] { return help().isVisible(); }));
    expectBesideEachOther();
    next();
    saveScreen(QStringLiteral("wizard-help-dpi%1.png").arg(qEnvironmentVariable("QT_FONT_DPI", "96")));

    // Closed and opened again, it comes back in the same place.
    help().Zap();
    QTest::qWait(100);
    m_wizard->helpButton()->click();
    ASSERT_TRUE(waitFor([this] { return help().isVisible(); }));
    waitFor([this] { return help().frameGeometry() != help().geometry(); });
    QTest::qWait(200);
    expectBesideEachOther();
    // It stays with the wizard: the window system keeps it above it.
    ASSERT_NE(help().windowHandle(), nullptr);
    EXPECT_EQ(help().windowHandle()->transientParent(), m_wizard->windowHandle());
}

TEST_F(WizardOnDesktop, FocusIsOnTheFirstBoxOfEveryStep) {
    storeRecord({{103, "t"}, {105, "t"}});
    start();
    // Step 1 has no box: Enter goes on. The window manager may hand the focus
    // round while the help window maps; it has to end on Next.
    EXPECT_TRUE(waitFor([this] { return QApplication::focusWidget() == m_wizard->nextButton(); }))
        << describe(QApplication::focusWidget());
    struct Expected {
        int step;
        const char* box;  // object name; empty: the Finish button
    };
    const Expected steps[] = {{2, "nameBox"}, {3, "box_b"},     {4, "box_b"},  {5, "profileBox"},
                              {6, "box_t"},   {7, "box_a"},     {8, "honors"}, {9, ""}};
    for (const Expected& expected : steps) {
        if (expected.step == 2)
            press(Qt::Key_Return);  // Next is the default button
        else
            next();
        ASSERT_EQ(m_wizard->CurrentStep(), expected.step);
        QWidget* focus = QApplication::focusWidget();
        if (*expected.box == '\0') {
            EXPECT_EQ(focus, m_wizard->cancelButton()) << "step 9: " << describe(focus);
            continue;
        }
        ASSERT_NE(focus, nullptr) << "step " << expected.step;
        const QWidget* owner = qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        EXPECT_EQ(owner->objectName(), QString::fromLatin1(expected.box))
            << "step " << expected.step << ": " << describe(focus);
        EXPECT_TRUE(m_controller->Page(expected.step)->isAncestorOf(focus)) << "step " << expected.step;
    }
}

TEST_F(WizardOnDesktop, AfterADialogTheFocusIsBackInTheBoxThatOpenedIt) {
    start();
    next();
    auto& contact = *dynamic_cast<CPersonalInfoPage1*>(m_controller->Page(2));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == contact.m_name.box; }))
        << describe(QApplication::focusWidget());
    typeText(QStringLiteral("Cher"));
    // One word is unusual: leaving the box opens the name dialog.
    auto answer = test::whenModalOpens([](QWidget& dialog) {
        if (auto* details = qobject_cast<CNameDetails*>(&dialog)) {
            details->m_surname->setText(QStringLiteral("Sarkisian"));
            details->accept();
        }
    });
    press(Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&answer] { return answer->answered(); })) << "the name dialog did not open";
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == contact.m_name.box; }))
        << describe(QApplication::focusWidget());
    EXPECT_TRUE(m_wizard->isActiveWindow());
    // What the user types next lands in the box.
    press(Qt::Key_End);
    typeText(QStringLiteral(" Jr"));
    EXPECT_EQ(contact.m_name.box->text(), QStringLiteral("Cher Sarkisian Jr"));

    // The "Name..." button's dialog hands the focus to the name box as well.
    auto again = test::whenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    QTest::mouseClick(contact.m_name.button, Qt::LeftButton);
    ASSERT_TRUE(again->answered());
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == contact.m_name.box; }))
        << describe(QApplication::focusWidget());
}

TEST_F(WizardOnDesktop, AYearBoxWarnsWhenTheFocusLeavesIt) {
    start();
    next();
    next();
    RepSection* school = m_controller->Page(3)->Section(QStringLiteral("secondary_education"));
    QComboBox* year = school->combos['a'];
    struct Case {
        const char* typed;
        bool warns;
    };
    for (const Case& c : {Case{"22", true}, Case{"99", true}, Case{"19x9", true}, Case{"1999", false},
                          Case{"Present", false}, Case{"", false}}) {
        year->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitFor([year] { return year->hasFocus(); }));
        year->setEditText({});
        typeText(QString::fromLatin1(c.typed));
        QString warning;
        auto answer = test::whenModalOpens([&warning](QWidget& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) warning = box->text();
            static_cast<QDialog&>(dialog).reject();
        });
        press(Qt::Key_Tab);  // a real change of focus
        QTest::qWait(c.warns ? 0 : 300);
        waitFor([&answer] { return answer->answered(); });
        EXPECT_EQ(answer->answered(), c.warns) << c.typed;
        if (!c.warns) continue;
        EXPECT_EQ(warning, vb::test::programTexts()(kTextNotAYear)) << c.typed;
        EXPECT_EQ(year->currentText(), QString::fromLatin1(c.typed)) << "the text stays as typed";
        EXPECT_TRUE(waitFor([year] { return year->hasFocus(); }))
            << c.typed << ": " << describe(QApplication::focusWidget());
    }
}

TEST_F(WizardOnDesktop, EveryStepFitsAtThisTextSize) {
    storeRecord({{103, "t"}, {105, "t"}});
    start();
    for (int step = 1; step <= m_wizard->StepCount(); ++step) {
        if (step > 1) next();
        QWidget* page = m_controller->Page(step);
        ASSERT_EQ(m_wizard->CurrentStep(), step);
        EXPECT_TRUE(m_wizard->container()->rect().contains(QRect(page->pos(), page->size()))) << "step " << step;
        for (QWidget* child : page->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(page) || child->isWindow()) continue;
            const QRect shown(child->mapTo(page, QPoint(0, 0)), child->size());
            EXPECT_TRUE(page->rect().contains(shown))
                << "step " << step << ": " << describe(child) << " is cut off";
            const bool comboPart = qobject_cast<QComboBox*>(child->parentWidget()) != nullptr;
            if ((qobject_cast<QLineEdit*>(child) && !comboPart) || qobject_cast<QPushButton*>(child)) {
                EXPECT_GE(child->height(), child->minimumSizeHint().height())
                    << "step " << step << ": " << describe(child) << " is squeezed";
            }
        }
        EXPECT_TRUE(area().contains(m_wizard->frameGeometry())) << "step " << step;
    }
    // The address box shows its three lines.
    auto& contact = *dynamic_cast<CPersonalInfoPage1*>(m_controller->Page(2));
    EXPECT_GE(contact.m_address->viewport()->height(), 3 * contact.m_address->fontMetrics().lineSpacing());
}

}  // namespace
}  // namespace vb::career::ui
