#include "wizard/ui/wizard.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "wizard/wizard_help_notifier.h"
#include "support/program_texts.h"

namespace vb::wizard {
namespace {

using Log = std::vector<std::string>;

// A page that logs every call of the protocol and can refuse to be left.
class DummyPage : public QWidget, public IWizardPage {
public:
    DummyPage(std::string name, Log& log, QSize size = {200, 100}) : m_name(std::move(name)), m_log(log) {
        resize(size);
        edit = new QLineEdit(this);
    }
    void Create(IWizardController&) override { m_log.push_back(m_name + ".Create"); }
    void beforePageShow(CWizard&, int previous) override {
        m_log.push_back(m_name + ".beforePageShow " + std::to_string(previous));
    }
    void afterPageShow(CWizard&) override { m_log.push_back(m_name + ".afterPageShow"); }
    bool beforePageHide(CWizard&, int target) override {
        m_log.push_back(m_name + ".beforePageHide " + std::to_string(target));
        return allowHide;
    }
    void updateController() override { m_log.push_back(m_name + ".updateController"); }
    QWidget* form() override { return this; }

    bool allowHide = true;
    QLineEdit* edit;

private:
    std::string m_name;
    Log& m_log;
};

class DummyController : public IWizardController {
public:
    explicit DummyController(Log& log) : m_log(log) {}
    CWizard* WizardContainer() const override { return wizard; }
    long long hWndWizard() const override { return 0; }
    void beforeUILoad() override { m_log.push_back("ctl.beforeUILoad"); }
    bool beforeStep(int direction) override {
        m_log.push_back("ctl.beforeStep " + std::to_string(direction));
        if (redirectTo) wizard->setNextStep(*redirectTo);
        return allowStep;
    }
    void afterStep() override { m_log.push_back("ctl.afterStep"); }
    bool onCancel() override {
        m_log.push_back("ctl.onCancel");
        return allowCancel;
    }
    void onRequestHelp() override { m_log.push_back("ctl.onRequestHelp"); }
    void onTerminate() override { m_log.push_back("ctl.onTerminate"); }
    void updateHelp(const std::string& url) override { m_log.push_back("ctl.updateHelp " + url); }

    CWizard* wizard = nullptr;
    bool allowStep = true, allowCancel = true;
    std::unique_ptr<PageKey> redirectTo;

private:
    Log& m_log;
};

// A wizard of n pages (keys 1..n) with its controller; the log starts after Start.
class WizardTest : public ::testing::Test {
protected:
    void build(int pageCount, std::vector<QSize> sizes = {}) {
        controller.wizard = &wizard;
        wizard.Create("Help", "< Back", "Next >", "Finish", "Cancel", "Caption", "Test Wizard", 0, &controller);
        for (int i = 1; i <= pageCount; ++i) {
            const QSize size = i <= static_cast<int>(sizes.size()) ? sizes[static_cast<size_t>(i - 1)] : QSize(200, 100);
            pages.push_back(std::make_unique<DummyPage>("p" + std::to_string(i), log, size));
            wizard.addPage(*pages.back(), PageKey{i});
        }
    }
    void start() {
        wizard.Start();
        log.clear();
    }
    DummyPage& page(int step) { return *pages[static_cast<size_t>(step - 1)]; }

    Log log;
    DummyController controller{log};
    CWizard wizard{vb::test::programTexts()};
    std::vector<std::unique_ptr<DummyPage>> pages;
};

TEST_F(WizardTest, StartShowsStepOneWithCaptionAndButtonStates) {
    build(3);
    EXPECT_EQ(log, (Log{"p1.Create", "p2.Create", "p3.Create"}));
    EXPECT_EQ(wizard.StepCount(), 3);
    EXPECT_EQ(wizard.CurrentStep(), -1);
    log.clear();
    wizard.Start();
    EXPECT_EQ(log, (Log{"ctl.beforeUILoad", "ctl.beforeStep 1", "p1.beforePageShow 0", "p1.afterPageShow",
                        "ctl.afterStep"}));
    EXPECT_EQ(wizard.CurrentStep(), 1);
    EXPECT_EQ(wizard.LastStep(), 0);
    EXPECT_EQ(wizard.NextStep(), -1);
    EXPECT_TRUE(wizard.FinishedLoading());
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.windowTitle(), "Wizard ~ Step 1 of 3");
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_TRUE(wizard.nextButton()->isEnabled());
    EXPECT_TRUE(wizard.nextButton()->isDefault());
    EXPECT_EQ(wizard.cancelButton()->text(), "Cancel");
    EXPECT_EQ(page(1).parentWidget(), wizard.container());

    wizard.Start();  // a started wizard does not start again
    EXPECT_EQ(wizard.CurrentStep(), 1);
}

TEST_F(WizardTest, NextAndBackRunTheProtocolInOrder) {
    build(3);
    start();
    wizard.nextButton()->click();
    EXPECT_EQ(log, (Log{"p1.updateController", "ctl.beforeStep 1", "p1.beforePageHide 2", "p2.beforePageShow 1",
                        "p2.afterPageShow", "ctl.afterStep"}));
    EXPECT_EQ(wizard.CurrentStep(), 2);
    EXPECT_EQ(wizard.LastStep(), 1);
    EXPECT_EQ(wizard.windowTitle(), "Wizard ~ Step 2 of 3");
    EXPECT_TRUE(wizard.backButton()->isEnabled());

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.CurrentStep(), 3);
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    EXPECT_EQ(wizard.cancelButton()->text(), "Finish");
    EXPECT_TRUE(wizard.cancelButton()->isDefault());

    log.clear();
    wizard.backButton()->click();
    EXPECT_EQ(log, (Log{"p3.updateController", "ctl.beforeStep -1", "p3.beforePageHide 2", "p2.beforePageShow 3",
                        "p2.afterPageShow", "ctl.afterStep"}));
    EXPECT_EQ(wizard.CurrentStep(), 2);
    EXPECT_EQ(wizard.LastStep(), 3);
    EXPECT_EQ(wizard.cancelButton()->text(), "Cancel");
}

TEST_F(WizardTest, RequestsOutOfRangeAreIgnored) {
    build(2);
    start();
    wizard.stepBack();
    EXPECT_TRUE(log.empty());
    wizard.stepForward();
    log.clear();
    wizard.stepForward();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(wizard.CurrentStep(), 2);
}

TEST_F(WizardTest, VetoesKeepTheUserOnThePage) {
    struct Case {
        bool stepAllowed, hideAllowed;
        Log expected;
    };
    const std::vector<Case> cases = {
        {false, true, {"p1.updateController", "ctl.beforeStep 1"}},
        {true, false, {"p1.updateController", "ctl.beforeStep 1", "p1.beforePageHide 2"}},
    };
    for (const Case& c : cases) {
        Log caseLog;
        DummyController ctl(caseLog);
        CWizard host{vb::test::programTexts()};
        ctl.wizard = &host;
        host.Create("Help", "< Back", "Next >", "Finish", "Cancel", "", "Test", 0, &ctl);
        DummyPage p1("p1", caseLog), p2("p2", caseLog);
        host.addPage(p1, PageKey{1});
        host.addPage(p2, PageKey{2});
        host.Start();
        const QString title = host.windowTitle();
        caseLog.clear();
        ctl.allowStep = c.stepAllowed;
        p1.allowHide = c.hideAllowed;
        host.stepForward();
        EXPECT_EQ(caseLog, c.expected);
        EXPECT_EQ(host.CurrentStep(), 1);
        EXPECT_EQ(host.LastStep(), 0);
        EXPECT_EQ(host.NextStep(), -1);
        EXPECT_EQ(host.windowTitle(), title);
        EXPECT_FALSE(host.inTransition());
    }
}

TEST_F(WizardTest, OnePageWizardOffersOnlyFinish) {
    build(1);
    start();
    EXPECT_EQ(wizard.CurrentStep(), 1);
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    EXPECT_EQ(wizard.cancelButton()->text(), "Finish");
    EXPECT_EQ(wizard.windowTitle(), "Wizard ~ Step 1 of 1");
}

TEST_F(WizardTest, FinishAsksThePageWithMinusOneThenTheController) {
    struct Case {
        bool pageAgrees, controllerAgrees;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        Log caseLog;
        DummyController ctl(caseLog);
        CWizard host{vb::test::programTexts()};
        ctl.wizard = &host;
        host.Create("Help", "< Back", "Next >", "Finish", "Cancel", "", "Test", 0, &ctl);
        DummyPage p1("p1", caseLog);
        host.addPage(p1, PageKey{1});
        host.Start();
        caseLog.clear();
        p1.allowHide = c.pageAgrees;
        ctl.allowCancel = c.controllerAgrees;
        host.cancelButton()->click();
        const bool closes = c.pageAgrees && c.controllerAgrees;
        Log expected{"p1.beforePageHide -1", "ctl.onCancel"};
        if (closes) expected.push_back("ctl.onTerminate");
        EXPECT_EQ(caseLog, expected) << c.pageAgrees << c.controllerAgrees;
        EXPECT_EQ(host.isVisible(), !closes);
        if (closes) {
            EXPECT_EQ(host.StepCount(), 0);
            EXPECT_EQ(p1.parentWidget(), nullptr);  // handed back to its former parent
            EXPECT_EQ(host.Controller(), nullptr);
        }
    }
}

TEST_F(WizardTest, CancelBeforeTheLastStepAsksOnlyTheController) {
    build(3);
    start();
    controller.allowCancel = false;
    wizard.cancelButton()->click();
    EXPECT_EQ(log, (Log{"ctl.onCancel"}));
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(WizardTest, GoingBackShowsWhatTheUserLeftThere) {
    build(2);
    start();
    page(1).edit->setText("typed");
    wizard.stepForward();
    wizard.stepBack();
    EXPECT_EQ(page(1).edit->text(), "typed");
    EXPECT_EQ(std::count(log.begin(), log.end(), "p1.Create"), 0);
    EXPECT_TRUE(page(1).isVisible());
}

TEST_F(WizardTest, SmallPagesGetTheMinimumContainerAndEqualPagesMoveNothing) {
    build(3, {QSize(100, 50), QSize(100, 50), QSize(600, 400)});
    start();
    EXPECT_EQ(wizard.container()->size(), QSize(7275 / 15, 4260 / 15));
    const QRect frame = wizard.geometry();
    const QPoint cancelAt = wizard.cancelButton()->pos();
    wizard.stepForward();
    EXPECT_EQ(wizard.geometry(), frame);
    EXPECT_EQ(wizard.cancelButton()->pos(), cancelAt);

    wizard.stepForward();
    EXPECT_EQ(wizard.container()->size(), QSize(600, 400));
    EXPECT_GT(wizard.width(), frame.width());
    // The buttons sit on one row under the container, Cancel at its right edge.
    const QRect container = wizard.container()->geometry();
    EXPECT_EQ(wizard.cancelButton()->geometry().right(), container.right());
    EXPECT_EQ(wizard.helpButton()->x(), container.x());
    EXPECT_EQ(wizard.nextButton()->y(), wizard.cancelButton()->y());
    EXPECT_GT(wizard.cancelButton()->y(), container.bottom());
    EXPECT_LT(wizard.backButton()->geometry().right(), wizard.nextButton()->x());
}

TEST_F(WizardTest, PageKeysJumpsAndRedirects) {
    controller.wizard = &wizard;
    wizard.Create("Help", "< Back", "Next >", "Finish", "Cancel", "", "Test", 0, &controller);
    DummyPage a("a", log), b("b", log), dup("dup", log), c("c", log);
    wizard.addPage(a, PageKey{std::string("first")});
    wizard.addPage(b, PageKey{std::string("second")});
    wizard.addPage(dup, PageKey{std::string("first")});  // duplicate string key: ignored
    wizard.addPage(c, PageKey{1});
    EXPECT_EQ(wizard.StepCount(), 3);
    EXPECT_EQ(wizard.Page(PageKey{std::string("second")}), &b);
    EXPECT_EQ(wizard.Page(PageKey{std::string("none")}), nullptr);

    const PageKey second{std::string("second")};
    wizard.Start(&second);
    EXPECT_EQ(wizard.CurrentStep(), 2);

    log.clear();
    wizard.jumpTo(PageKey{std::string("missing")});
    EXPECT_TRUE(log.empty());
    wizard.jumpTo(PageKey{std::string("first")});
    EXPECT_EQ(wizard.CurrentStep(), 1);
    EXPECT_EQ(log[1], "ctl.beforeStep 0");

    // The controller sends Next to the third page instead of the second.
    controller.redirectTo = std::make_unique<PageKey>(1);
    wizard.stepForward();
    EXPECT_EQ(wizard.CurrentStep(), 3);
    wizard.setNextStep(PageKey{std::string("first")});  // outside a transition: no effect
    EXPECT_EQ(wizard.NextStep(), -1);
}

TEST_F(WizardTest, StartingOnAMissingPageReportsAndCloses) {
    build(2);
    QStringList errors;
    wizard.reportError = [&](const QString& text) { errors << text; };
    const PageKey missing{std::string("nowhere")};
    wizard.Start(&missing);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(log.back(), "ctl.onTerminate");
    EXPECT_EQ(wizard.StepCount(), 0);
}

TEST_F(WizardTest, FreezingDisablesTheButtonsAndThawingRestoresThem) {
    build(3);
    start();
    wizard.stepForward();
    wizard.setFrozen(true);
    for (QPushButton* b : {wizard.helpButton(), wizard.backButton(), wizard.nextButton(), wizard.cancelButton()}) {
        EXPECT_FALSE(b->isEnabled());
    }
    wizard.setFrozen(false);
    for (QPushButton* b : {wizard.helpButton(), wizard.backButton(), wizard.nextButton(), wizard.cancelButton()}) {
        EXPECT_TRUE(b->isEnabled());
    }
}

TEST_F(WizardTest, HelpButtonAndHelpNotifierReachTheController) {
    build(1);
    start();
    wizard.helpButton()->click();
    CWizardHelpNotifier notifier;
    notifier.Exec();  // before Create: nothing
    notifier.Create("PersonalInfo/name.html", controller);
    notifier.Exec();
    EXPECT_EQ(log, (Log{"ctl.onRequestHelp", "ctl.updateHelp PersonalInfo/name.html"}));
}

TEST(WizardLifetimeTest, HostGoingFirstLeavesThePagesToTheirOwner) {
    Log log;
    DummyController controller(log);
    auto page = std::make_unique<DummyPage>("p1", log);
    {
        CWizard host{vb::test::programTexts()};
        controller.wizard = &host;
        host.Create("Help", "< Back", "Next >", "Finish", "Cancel", "", "Test", 0, &controller);
        host.addPage(*page, PageKey{1});
        host.Start();
        ASSERT_EQ(page->parentWidget(), host.container());
    }
    EXPECT_EQ(page->parentWidget(), nullptr);
    page->edit->setText("still alive");
    EXPECT_EQ(page->edit->text(), "still alive");
}

TEST(WizardWithoutControllerTest, TearsItselfDown) {
    CWizard host{vb::test::programTexts()};
    host.Create("Help", "< Back", "Next >", "Finish", "Cancel", "", "Test", 0, nullptr);
    host.Start();
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.CurrentStep(), -1);
}

}  // namespace
}  // namespace vb::wizard
