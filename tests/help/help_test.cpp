#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "help/ui/fake_tool_tip.h"
#include "help/ui/help_window.h"
#include "help/ui/link_label.h"
#include "help/ui/resource_stream.h"
#include "help/ui/texts.h"
#include "support/program_texts.h"
#include "support/test_support.h"
#include "help/ui/help_files.h"

namespace vb::help {
namespace {

// A help folder with two pages, and a counter of the pages the view loads.
class SimpleHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        vb::test::writeFile(dir / "a.html", "<html><body><p>Page A</p></body></html>");
        vb::test::writeFile(dir / "b.html", "<html><body><p>Page B</p></body></html>");
        QObject::connect(help.view(), &QTextBrowser::sourceChanged, [this] { ++loads; });
    }
    QString page(const char* name) const { return QString::fromStdString((dir / name).string()); }

    vb::test::TempDir dir;
    CSimpleHelp help{vb::test::programTexts()};
    int loads = 0;
};

TEST_F(SimpleHelpTest, SameUrlTwiceLoadsOnce) {
    help.display();
    help.showHelp(page("a.html"));
    help.showHelp(page("a.html"));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(help.view()->toPlainText().contains("Page A"));
    help.showHelp(page("b.html"));
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(help.view()->toPlainText().contains("Page B"));
}

TEST_F(SimpleHelpTest, HiddenWindowRemembersAndLoadsOnDisplay) {
    help.showHelp(page("a.html"));
    help.showHelp(page("a.html"));
    EXPECT_EQ(loads, 0);
    help.display();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(help.isVisible());
    help.Zap();
    EXPECT_FALSE(help.isVisible());
}

TEST_F(SimpleHelpTest, BackslashesBecomeSlashes) {
    help.showHelp("C:\\help\\PersonalInfo\\name.html");
    EXPECT_EQ(help.currentUrl(), "C:/help/PersonalInfo/name.html");
}

TEST(FakeToolTipTest, TipsFollowTheButtonBarMap) {
    struct Case {
        int x, y;
        QString tip;
    };
    const Case cases[] = {
        {3900, 100, "Bold"},       {4150, 100, ""},           {4185, 45, "Italic"},
        {4860, 285, "Underline"},  {5900, 100, "Centered"},   {5100, 100, "Right align"},
        {7800, 200, "Centered tab"}, {3900, 44, ""},          {3900, 286, ""},
        {9000, 100, ""},
    };
    for (const Case& c : cases) {
        const int number = buttonBarTipAt(c.x, c.y);
        EXPECT_EQ(number == 0 ? QString() : vb::test::programTexts()(number), c.tip) << c.x << "," << c.y;
    }
}

TEST(FakeToolTipTest, MovingOverTheBarShowsAndElsewhereHides) {
    QWidget form;
    form.resize(800, 300);
    QWidget bar(&form);
    bar.setGeometry(0, 0, 800, 30);
    QWidget text(&form);
    text.setGeometry(0, 40, 800, 200);
    QLabel tipBox(&form);
    CVFakeToolTip tips(vb::test::programTexts(), tipBox, bar, {&text}, form);
    form.show();

    const auto move = [](QWidget& target, QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, target.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    };
    move(bar, QPoint(3900 / 15, 100 / 15));
    EXPECT_TRUE(tipBox.isVisible());
    EXPECT_EQ(tipBox.text(), "Bold");
    move(text, QPoint(10, 10));
    EXPECT_FALSE(tipBox.isVisible());
}

TEST(ResourceStreamTest, MissingResourceIsEmptyAndDumpsAnEmptyFile) {
    vb::test::TempDir dir;
    CResourceStream stream;
    stream.Create(9999, "JS");
    EXPECT_EQ(stream.AsString(), "");
    const QString path = QString::fromStdString((dir / "out.js").string());
    vb::test::writeFile(dir / "out.js", "old content");
    EXPECT_TRUE(stream.dumpToFile(path, false));
    EXPECT_EQ(vb::test::readFile(dir / "out.js"), "");
}

TEST(ResourceStreamTest, ReadsChangesAndDumpsText) {
    vb::test::TempDir dir;
    CResourceStream stream;
    stream.Create(450, "JS");
    EXPECT_TRUE(stream.AsString().contains("function vbOpen"));
    stream.setAsString("changed");
    EXPECT_TRUE(stream.dumpToFile(QString::fromStdString((dir / "library.js").string()), false));
    EXPECT_EQ(vb::test::readFile(dir / "library.js"), "changed");
    EXPECT_FALSE(stream.dumpToFile(QString::fromStdString((dir / "no" / "such" / "x.js").string()), false));
}

TEST(ResourceStreamTest, HelpFilePutsInTheProgramName) {
    CResourceHelpFile file;
    file.Create(42001, "help");
    EXPECT_TRUE(file.AsString().contains("Vitabrook Help"));
    EXPECT_FALSE(file.AsString().contains("$<AppName>"));
}

TEST(LinkLabelTest, ClickRunsTheAction) {
    QLabel label;
    int runs = 0;
    CVLink::Create(label, "Open the glossary", [&] { ++runs; }, "Arial", 10, Qt::blue, true);
    EXPECT_EQ(label.text(), "Open the glossary");
    EXPECT_TRUE(label.font().underline());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &release);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vb::help

namespace vb::help {
namespace {

TEST(HelpFilesTest, ScriptIsRewrittenAndPagesWrittenWhenMissing) {
    vb::test::TempDir dir;
    const auto folder = dir.path() / "i18n" / "us" / "help-system" / "tevo" / "kq";
    const QString helpFolder = QString::fromStdString(folder.string());
    vb::test::writeFile(folder / "library.js", "stale");
    vb::test::writeFile(folder / "howto.html", "the user's own page");

    WriteHelpScriptLibrary(helpFolder);
    WriteHelpPages(helpFolder);

    EXPECT_NE(vb::test::readFile(folder / "library.js").find("function vbOpen"), std::string::npos);
    EXPECT_EQ(vb::test::readFile(folder / "howto.html"), "the user's own page");
    const std::string glossary = vb::test::readFile(folder / "Glossary.html");
    EXPECT_NE(glossary.find("name=\"presentation_package\""), std::string::npos);
    EXPECT_NE(glossary.find("Vitabrook"), std::string::npos);
    EXPECT_EQ(glossary.find("$<AppName>"), std::string::npos);
    for (const char* name : {"index.html", "support.html"}) {
        EXPECT_FALSE(vb::test::readFile(folder / name).empty()) << name;
    }
}

}  // namespace
}  // namespace vb::help

#include <QCheckBox>
#include <QTabWidget>

#include "help/ui/tabbed_help.h"

namespace vb::help {
namespace {

class Reporter : public IKeepReporting {
public:
    void setKeepReporting(bool on) override { keep = on; }
    bool keep = false;
};

// A CHelp over a help folder with a help page, two advice pages and the setting in memory.
class TabbedHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"help.html", "default.html", "tip.html"}) {
            vb::test::writeFile(dir / name, std::string("<p>") + name + "</p>");
        }
        help.setDefaultTip(page("default.html"));
        help.Create(nullptr);
        QObject::connect(help.helpView(), &QTextBrowser::sourceChanged, [this] { ++helpLoads; });
        QObject::connect(help.tipView(), &QTextBrowser::sourceChanged, [this] { ++tipLoads; });
    }
    QString page(const char* name) const { return QString::fromStdString((dir / name).string()); }

    vb::test::TempDir dir;
    bool warn = true;
    CHelp help{vb::test::programTexts(), [this] { return warn; }, [this](bool on) { warn = on; }};
    int helpLoads = 0, tipLoads = 0;
};

TEST_F(TabbedHelpTest, StartsWithTheDefaultAdviceAndNoView) {
    EXPECT_EQ(help.state(), 1);
    EXPECT_TRUE(help.tipView()->toPlainText().contains("default.html"));
    EXPECT_TRUE(help.warnBox()->isChecked());
    EXPECT_EQ(help.tabs()->tabText(0), "Instructions");
    EXPECT_EQ(help.tabs()->tabText(1), "Vozize Dizo Advice");
}

TEST_F(TabbedHelpTest, HelpAndAdviceSwitchTheView) {
    help.showHelp(page("help.html"));
    help.showHelp(page("help.html"));
    EXPECT_EQ(helpLoads, 1);
    EXPECT_EQ(help.state(), 2);
    EXPECT_EQ(help.tabs()->currentWidget(), help.helpView());

    help.showTip(page("tip.html"));
    EXPECT_EQ(tipLoads, 1);
    EXPECT_EQ(help.state(), 3);
    EXPECT_TRUE(help.tipShown());
    EXPECT_EQ(help.tabs()->currentWidget(), help.tipView());
}

TEST_F(TabbedHelpTest, RestoringTheDefaultAdviceOnlyAfterATip) {
    help.showHelp(page("help.html"));
    help.restoreDefaultTip(page("default.html"));  // no tip shown yet: nothing
    EXPECT_EQ(tipLoads, 0);
    EXPECT_EQ(help.state(), 2);

    help.showTip(page("tip.html"));
    help.restoreDefaultTip(page("default.html"));
    EXPECT_EQ(help.state(), 2);
    EXPECT_TRUE(help.tipView()->toPlainText().contains("default.html"));
    const int loads = tipLoads;
    help.restoreDefaultTip(page("default.html").toUpper());  // already shown, case aside
    EXPECT_EQ(tipLoads, loads);
}

TEST_F(TabbedHelpTest, WarnBoxIsTheSettingAndReachesEveryReporter) {
    Reporter first, second;
    warn = false;
    help.notifyMe(first);
    EXPECT_FALSE(first.keep);
    warn = true;
    help.notifyMe(second);
    EXPECT_TRUE(second.keep);

    help.warnBox()->click();  // checked -> unchecked
    EXPECT_FALSE(warn);
    EXPECT_FALSE(first.keep);
    EXPECT_FALSE(second.keep);
    help.warnBox()->click();
    EXPECT_TRUE(warn);
    EXPECT_TRUE(first.keep);
}

}  // namespace
}  // namespace vb::help

#include <QEventLoop>
#include <QScreen>
#include <QTimer>

namespace vb::help {
namespace {

TEST(HelpPlacementTest, BesideTheWizardOnWideDesktops) {
    QWidget wizard;
    wizard.setGeometry(500, 120, 400, 300);
    wizard.show();
    const QRect area = wizard.screen()->availableGeometry();
    ASSERT_GE(area.x() + area.width(), 800) << "the offscreen screen reaches 800 pixels";
    EXPECT_EQ(positionFor(wizard), HelpPosition::BesideWide);

    CSimpleHelp help{vb::test::programTexts()};
    help.Create(&wizard);
    help.display();
    {
        // Shown windows are placed again once their frames are known.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
    }
    const QRect frame = wizard.frameGeometry();
    // Frame to frame: the help window's title bar is on the screen too.
    EXPECT_EQ(help.frameGeometry().left(), area.left());
    EXPECT_EQ(help.frameGeometry().top(), frame.top());
    EXPECT_EQ(help.frameGeometry().width(), frame.left() - area.left());
    EXPECT_EQ(help.frameGeometry().height(), frame.height());

    CSimpleHelp free{vb::test::programTexts()};
    free.move(33, 44);
    free.Attach(&wizard, HelpPosition::Free);
    EXPECT_EQ(free.pos(), QPoint(33, 44));
}

}  // namespace
}  // namespace vb::help
