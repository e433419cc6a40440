// The main window on a desktop: the keyboard reaches what the mouse reaches
// (a table of keys pressed and the command or view they reach), and the
// first window shows the whole width of the start page.
#include "app/ui/list_bar.h"
#include "app/ui/main_window.h"
#include "app_ui/window_parts.h"
#include "app/ui/window_geometry.h"
#include "editing/ui/page_view.h"
#include "editing/ui/rich_text_editor.h"
#include "support/program_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace vb::app::ui {
namespace {

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }

std::string describe(const QWidget* widget) {
    if (!widget) return "nothing";
    return std::string(widget->metaObject()->className()) + " \"" + widget->objectName().toStdString() + '"';
}

class MainWindowOnDesktop : public ::testing::Test {
protected:
    // stored: the geometry from the settings (twips); by default one the user chose.
    void show(const TwipsRect& stored = {0, 0, 15 * 1100, 15 * 750}) {
        ShellEnvironment environment;
        environment.helpFolder = QStringLiteral("/nonexistent/help");
        environment.sounds = false;
        m_window = std::make_unique<FMain>(vb::test::programTexts(), environment);
        m_window->inform = [](const QString&) {};
        m_window->setUp();
        m_window->applyStoredGeometry(stored);
        m_window->showStartPage();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        waitFor([this] { return m_window->frameGeometry() != m_window->geometry(); });
        QTest::qWait(100);
    }
    static void press(QKeyCombination key) {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        QTest::qWait(30);
    }
    // Tab until the focus is on a widget for which found is true (at most
    // as many steps as a user would bear).
    static bool tabTo(const std::function<bool(QWidget*)>& found) {
        for (int i = 0; i < 40; ++i) {
            if (QWidget* focus = QApplication::focusWidget(); focus && found(focus)) return true;
            press(Qt::Key_Tab);
        }
        return false;
    }

    std::unique_ptr<FMain> m_window;
};

bool isHeader(QWidget* widget, const QString& caption) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button && button->text() == caption && qobject_cast<ListBar*>(button->parentWidget());
}

// What a keyboard path reaches: a view of the window or the career wizard.
struct Reached {
    std::variant<int, const char*> what;  // a view state, or "wizard"
};

TEST_F(MainWindowOnDesktop, KeyboardPathsReachWhatTheMouseReaches) {
    struct Path {
        const char* name;
        std::function<void()> keys;
        Reached reached;
    };
    const Path paths[] = {
        {"Alt+T, I: Tools > Career Information Wizard",
         [] {
             press(QKeyCombination(Qt::AltModifier, Qt::Key_T));
             press(QKeyCombination(Qt::Key_I));
         },
         {"wizard"}},
        {"Alt+T, R: Tools > Career Information Report",
         [] {
             press(QKeyCombination(Qt::AltModifier, Qt::Key_T));
             press(QKeyCombination(Qt::Key_R));
         },
         {kCareerReport}},
        {"Tab to the \"Career Information\" group, Space, Enter on its item",
         [] {
             ASSERT_TRUE(tabTo([](QWidget* w) { return isHeader(w, QStringLiteral("Career Information")); }));
             press(QKeyCombination(Qt::Key_Space));
             press(QKeyCombination(Qt::Key_Return));
         },
         {kCareerReport}},
        {"Tab to the \"Presentation Package\" group, Enter, Down, Down, Enter (Resume)",
         [] {
             ASSERT_TRUE(tabTo([](QWidget* w) { return isHeader(w, QStringLiteral("Presentation Package")); }));
             press(QKeyCombination(Qt::Key_Return));
             press(QKeyCombination(Qt::Key_Down));
             press(QKeyCombination(Qt::Key_Down));
             press(QKeyCombination(Qt::Key_Return));
         },
         {kResume}},
        {"Tab into the start page, Tab to its career link, Enter",
         [this] {
             editing::RichTextEditor* display = documentOf(*m_window);
             ASSERT_TRUE(tabTo([display](QWidget* w) { return w == display->view(); }));
             for (int i = 0; i < 30; ++i) {
                 const QTextCursor cursor = display->view()->item()->textCursor();
                 QTextCursor inside(cursor);
                 inside.setPosition(cursor.selectionStart() + 1);
                 if (cursor.hasSelection() &&
                     editing::RichTextEditor::linkNumber(inside.charFormat().anchorHref()) == 4)
                     break;
                 press(QKeyCombination(Qt::Key_Tab));
             }
             press(QKeyCombination(Qt::Key_Return));
         },
         {"wizard"}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        show();
        QSignalSpy wizard(m_window.get(), &FMain::careerWizardRequested);
        path.keys();
        if (std::holds_alternative<int>(path.reached.what)) {
            EXPECT_EQ(m_window->viewState(), std::get<int>(path.reached.what))
                << "focus on " << describe(QApplication::focusWidget());
        } else {
            EXPECT_EQ(wizard.count(), 1) << "focus on " << describe(QApplication::focusWidget());
        }
        m_window.reset();
    }
}

TEST_F(MainWindowOnDesktop, TheFirstWindowShowsTheStartPageWholeAtFullSize) {
    if (qEnvironmentVariableIntValue("QT_FONT_DPI") > 100)
        GTEST_SKIP() << "the first window is sized for the start page at 100 % text size";
    for (const TwipsRect& stored : {TwipsRect{0, 180, kInstalledWidthTwips, kInstalledHeightTwips}, TwipsRect{}}) {
        show(stored);
        const QRect area = m_window->screen()->availableGeometry();
        EXPECT_TRUE(waitFor([this] { return documentOf(*m_window)->fitWidthZoom() >= 100; }))
            << "the start page needs " << documentOf(*m_window)->fitWidthZoom() << " %";
        EXPECT_TRUE(area.contains(m_window->frameGeometry()));
        if (const QString folder = qEnvironmentVariable("VB_SHOT_DIR"); !folder.isEmpty()) {
            QTest::qWait(300);
            m_window->screen()->grabWindow(0).save(folder + QStringLiteral("/main-window-first-run.png"));
        }
        m_window.reset();
    }
    // A size the user chose is kept.
    show({15 * 40, 15 * 40, 15 * 900, 15 * 600});
    EXPECT_EQ(m_window->size(), QSize(900, 600));
}

}  // namespace
}  // namespace vb::app::ui
