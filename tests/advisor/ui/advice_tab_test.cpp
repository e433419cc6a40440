#include "advisor/g_semantic_mistakes.h"
#include "advisor/ui/box_advisor.h"
#include "advisor/ui/help_window_advice.h"
#include "foundation/file_system.h"
#include "help/ui/tabbed_help.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vb::advisor::ui {
namespace {

// A wizard page with a watched profile box and another box, a CHelp with
// its advice tab connected to the advisor, and no spelling engine.
class AdviceTabTest : public ::testing::Test {
protected:
    AdviceTabTest()
        : m_texts(foundation::StringTable::FromResource().value()),
          m_reporters(m_texts, m_dir / "help"),
          m_mistakes(m_reporters, m_texts, LoadActionVerbs(), nullptr),
          m_help(
              help::UiTexts(m_texts), [this] { return m_warn; }, [this](bool on) { m_warn = on; }) {
        m_pane = ConnectAdvice(m_help, m_reporters);
        m_help.Create(nullptr);
        auto* layout = new QVBoxLayout(&m_page);
        m_profile = new QPlainTextEdit(&m_page);
        m_other = new QLineEdit(&m_page);
        layout->addWidget(m_profile);
        layout->addWidget(m_other);
        m_advisor = BoxAdvisor::Watch(*m_profile, m_mistakes.WatchBox(WatchedBox::Profile, m_pane), &m_help);
        QObject::connect(m_help.tipView(), &QTextBrowser::sourceChanged, [this] { ++m_tipLoads; });
        m_page.show();
        m_help.display();
        m_other->setFocus();
    }

    void Type(const QString& text) {
        m_other->setFocus();
        m_profile->setPlainText(text);
    }
    QString TipText() const { return m_help.tipView()->toPlainText(); }
    QString Title(int n) const { return QString::fromStdString(m_texts.Text(n + 1000)); }

    vb::test::TempDir m_dir;
    foundation::StringTable m_texts;
    GReporter m_reporters;
    GSemanticMistakes m_mistakes;
    bool m_warn = true;
    help::CHelp m_help;
    std::shared_ptr<AdviceWindow> m_pane;
    QWidget m_page;
    QPlainTextEdit* m_profile = nullptr;
    QLineEdit* m_other = nullptr;
    BoxAdvisor* m_advisor = nullptr;
    int m_tipLoads = 0;
};

TEST_F(AdviceTabTest, TheAdviceTabStartsOnDoingFineAndShowsTheBrokenRule) {
    EXPECT_TRUE(TipText().contains(Title(10003)));
    Type("with my team");
    EXPECT_TRUE(m_help.tipShown());
    EXPECT_EQ(m_help.state(), 3);
    EXPECT_TRUE(TipText().contains(Title(10023)));
    EXPECT_EQ(m_page.focusWidget(), m_profile);
}

TEST_F(AdviceTabTest, TheSameRuleAgainLoadsNothingAndFixingBringsBackDoingFine) {
    Type("with my team");
    int loads = m_tipLoads;
    Type("with my team again");
    EXPECT_EQ(m_tipLoads, loads);  // no new page, so no second beep
    Type("the team");
    EXPECT_TRUE(TipText().contains(Title(10003)));
    EXPECT_EQ(m_help.state(), 2);
    Type("with my team");  // the same advice after "fine" is shown again
    EXPECT_TRUE(TipText().contains(Title(10023)));
    EXPECT_EQ(m_tipLoads, loads + 2);
}

TEST_F(AdviceTabTest, WithWarningsClearedNothingIsShownButTheBoxStillTakesTheFocus) {
    m_help.warnBox()->click();
    EXPECT_FALSE(m_warn);
    int loads = m_tipLoads;
    Type("the team · the project");
    EXPECT_EQ(m_tipLoads, loads);
    EXPECT_FALSE(m_help.tipShown());
    EXPECT_EQ(m_page.focusWidget(), m_profile);

    m_help.warnBox()->click();
    Type("the team · the project ");
    EXPECT_TRUE(TipText().contains(Title(10024)));
}

TEST_F(AdviceTabTest, APassingTextLeavesTheFocusWhereItIs) {
    Type("Led the team of twelve engineers");
    EXPECT_EQ(m_page.focusWidget(), m_other);
    EXPECT_FALSE(m_help.tipShown());
}

TEST_F(AdviceTabTest, TheBoxTakesItsRulesAndPagesAlongWhenItGoes) {
    Type("with my team");
    auto pages = [this] { return foundation::GFileSystem::ListFiles(m_dir / "help", "tmp_*.html").Count(); };
    EXPECT_EQ(pages(), 4u);  // three rules and the "doing fine" page
    delete m_profile;
    EXPECT_EQ(pages(), 1u);
}

}  // namespace
}  // namespace vb::advisor::ui
