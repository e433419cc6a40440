// The search wizard driven as a user drives it over the sample company
// database: keywords typed, ticks, ranges, the report and Finish.
#include "company/ui/search_controller.h"

#include "foundation/text_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vb::company::ui {
namespace {

const foundation::StringTable& Texts() {
    static const foundation::StringTable texts = *foundation::StringTable::FromResource();
    return texts;
}

struct SearchWorld {
    SearchWorld() { EXPECT_TRUE(database.Create(VB_SAMPLE_COMPANY_DB, kOrderName, nullptr, nullptr).ok()); }
    ~SearchWorld() {
        delete RunningSearchWizard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CSearchController* start(bool wanted) {
        controller = RunSearchWizard(database, Texts(), QStringLiteral("/nonexistent"), wanted, false,
                                     [this](CSearchController& c) {
                                         c.showMessage = [this](QMessageBox::Icon, const QString& text) { messages << text; };
                                         c.askYesNo = [this](const QString& text) {
                                             questions << text;
                                             return answer;
                                         };
                                         c.FinishedSearch = [this](std::optional<std::vector<CCompany>> hits, bool cancel,
                                                                   bool selection) {
                                             finished = true;
                                             cancelled = cancel;
                                             forNewSelection = selection;
                                             if (hits) result = *hits;
                                         };
                                     });
        return controller;
    }
    wizard::CWizard& host() { return *controller->WizardContainer(); }
    template <class Page>
    Page& page(int step) {
        return *static_cast<Page*>(controller->Page(step));
    }
    void next() { QTest::mouseClick(host().nextButton(), Qt::LeftButton); }
    int count(int step) { return page<SearchPage>(step).count()->text().remove(',').toInt(); }

    CCompanyDb database;
    CSearchController* controller = nullptr;
    QStringList messages, questions;
    bool answer = true, finished = false, cancelled = false, forNewSelection = false;
    std::vector<CCompany> result;
};

TEST(SearchWizard, KeywordsTicksRangesReportAndFinishAsAUserRunsThem) {
    SearchWorld world;
    ASSERT_NE(world.start(true), nullptr);
    auto& keywords = world.page<CSearchPage1>(1);
    // An empty search is refused on Next.
    world.next();
    EXPECT_EQ(world.host().CurrentStep(), 1);
    EXPECT_EQ(world.messages.last(), "You must make a search that returns at least one company.");
    QTest::keyClicks(keywords.keywords, "wind turbines");
    QTest::mouseClick(keywords.searchButton, Qt::LeftButton);
    const int raw = world.count(1);
    ASSERT_GT(raw, 1);

    world.next();
    ASSERT_EQ(world.host().CurrentStep(), 2);
    auto& general = world.page<CSearchPage2>(2);
    EXPECT_EQ(world.count(2), raw);
    general.tickAll(*general.sectors, false);
    EXPECT_EQ(world.count(2), 0);
    world.next();
    EXPECT_EQ(world.host().CurrentStep(), 2);
    general.tickAll(*general.sectors, true);
    EXPECT_EQ(world.count(2), raw);
    // One sector unticked: fewer companies, and the report names it as excluded.
    general.sectors->item(0)->setCheckState(Qt::Unchecked);
    const int afterSector = world.count(2);
    EXPECT_LE(afterSector, raw);
    ASSERT_GT(afterSector, 0);

    world.next();
    ASSERT_EQ(world.host().CurrentStep(), 3);
    auto& financial = world.page<CSearchPage3>(3);
    EXPECT_EQ(world.count(3), afterSector);
    financial.employeesAny->click();
    EXPECT_TRUE(financial.employeesFrom->isEnabled());
    financial.employeesFrom->setText("500");
    financial.employeesTo->setText("20");
    QTest::mouseClick(financial.update, Qt::LeftButton);
    EXPECT_EQ(world.messages.last().toStdString(),
              "\"From\" (500) is larger than \"To\" (20) for employees. Make \"From\" the smaller number.");
    financial.employeesFrom->setText("0");
    financial.employeesTo->setText("2,147,483,648");
    QTest::mouseClick(financial.update, Qt::LeftButton);
    EXPECT_EQ(world.count(3), afterSector);
    world.next();
    ASSERT_EQ(world.host().CurrentStep(), 4);
    const QString report = world.page<CSearchPage4>(4).report->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("companies selected, related to wind and turbines"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("a number of employees between 0 and 2,147,483,648.")));
    EXPECT_TRUE(report.contains(QStringLiteral("All companies whose sector was among: ") +
                                general.sectors->item(0)->text() + QStringLiteral(" were excluded.")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("for your new Presentation Package.")));

    QTest::mouseClick(world.host().cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(world.finished);
    EXPECT_FALSE(world.cancelled);
    EXPECT_TRUE(world.forNewSelection);
    ASSERT_EQ(static_cast<int>(world.result.size()), afterSector);
    for (std::size_t i = 1; i < world.result.size(); ++i) EXPECT_GE(world.result[i - 1].Score, world.result[i].Score);
}

TEST(SearchWizard, CancelAsksAndNoKeepsThePageAsItWas) {
    SearchWorld world;
    ASSERT_NE(world.start(false), nullptr);
    QTest::keyClicks(world.page<CSearchPage1>(1).keywords, "wind turbines");
    world.next();
    ASSERT_EQ(world.host().CurrentStep(), 2);
    world.page<CSearchPage2>(2).states->item(0)->setCheckState(Qt::Unchecked);
    const int before = world.count(2);
    world.answer = false;
    QTest::mouseClick(world.host().cancelButton(), Qt::LeftButton);
    EXPECT_EQ(world.questions.last(), "Are you sure you want to cancel this search?");
    EXPECT_TRUE(world.host().isVisible());
    EXPECT_EQ(world.host().CurrentStep(), 2);
    EXPECT_EQ(world.count(2), before);
    EXPECT_FALSE(world.finished);
    world.answer = true;
    QTest::mouseClick(world.host().cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(world.finished && world.cancelled);
    EXPECT_TRUE(world.result.empty());
}

}  // namespace
}  // namespace vb::company::ui
