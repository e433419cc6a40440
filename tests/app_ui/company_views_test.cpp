// The company views of the main window over the sample company database:
// browsing, the sort orders, "To field...", the search box and its hits.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/command_catalog.h"
#include "app/ui/company_views.h"
#include "app/ui/list_bar.h"
#include "app/ui/main_window.h"
#include "window_parts.h"
#include "app/ui/qt_settings.h"
#include "app/ui/shell.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/text_table.h"
#include "shell_fixture.h"
#include "support/test_support.h"

namespace vb::app::ui {
namespace {

namespace fs = std::filesystem;

class CompanyViewsTest : public ShellFixture {
protected:
    bool start(const fs::path& database) {
        makeShell().companyDatabaseOption = database;
        return shell->Start("");
    }
    FMain& window() { return *shell->window(); }
    QString shown() { return documentOf(window())->plainText(); }
    // The first line of the card with text: the company's name.
    QString shownName() {
        for (const QString& line : shown().split(QRegularExpression(QStringLiteral("[\\n\\x{2029}\\t]"))))
            if (!line.trimmed().isEmpty()) return line.trimmed();
        return {};
    }
    void searchFor(const QString& text) {
        auto* box = window().findChild<QComboBox*>(QStringLiteral("cboBusqueda"));
        box->setEditText(text);
        window().findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
    }
};

TEST_F(CompanyViewsTest, BrowsingShowsCardsInTheChosenOrder) {
    ASSERT_TRUE(start(VB_SAMPLE_COMPANY_DB));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_TRUE(listBarOf(window())->hasItem("display_company"));
    listBarOf(window())->clickItem(QStringLiteral("display_company"));
    EXPECT_EQ(window().viewState(), kBrowseCompanies);
    company::ICompanyDB& db = *shell->companyDatabase();
    EXPECT_TRUE(shown().contains(QString::fromStdString(db.CurrentCompanyName())));
    EXPECT_TRUE(shown().contains(QStringLiteral("Company of the day")));

    window().action(Command::SortName)->trigger();
    EXPECT_EQ(db.Order(), company::kOrderName);
    EXPECT_TRUE(window().action(Command::SortName)->isChecked());
    EXPECT_FALSE(window().action(Command::SortSales)->isChecked());
    EXPECT_EQ(window().findChild<QLabel*>(QStringLiteral("lblOrder"))->text(), QStringLiteral("Sorted by name"));
    EXPECT_EQ(app->settings().Number("pOrden"), company::kOrderName);

    window().action(Command::NavFirst)->trigger();
    const QString first = QString::fromStdString(db.CurrentCompanyName());
    EXPECT_EQ(shownName(), first);
    EXPECT_FALSE(shown().contains(QStringLiteral("Company of the day")));
    window().action(Command::GoNext)->trigger();
    const QString second = QString::fromStdString(db.CurrentCompanyName());
    EXPECT_LE(QString::localeAwareCompare(first.toUpper(), second.toUpper()), 0);
    EXPECT_EQ(shownName(), second);
    window().action(Command::NavPrevious)->trigger();
    EXPECT_EQ(QString::fromStdString(db.CurrentCompanyName()), first);
}

TEST_F(CompanyViewsTest, ToFieldMovesToTheFirstCompanyOfTheChosenSector) {
    ASSERT_TRUE(start(VB_SAMPLE_COMPANY_DB));
    listBarOf(window())->clickItem(QStringLiteral("display_company"));
    // The picker lists every sector, sorted, with its companies, and offers the current one.
    company::ICompanyDB& db = *shell->companyDatabase();
    QStringList offered;
    QString current;
    CompanyViews* views = shell->companyViews();
    ASSERT_NE(views, nullptr);
    views->pickSector = [&](const QStringList& sectors, const QString& now) {
        offered = sectors;
        current = now;
        return QStringLiteral("Software");
    };
    window().action(Command::GoToField)->trigger();
    EXPECT_EQ(offered.size(), 30);
    EXPECT_FALSE(current.isEmpty());
    EXPECT_EQ(db.CurrentSectorName(), "Software");
    EXPECT_TRUE(shown().contains(QStringLiteral("Software")));

    QDialog* picker =
        CompanyViews::makeSectorPicker(window().uiText(), {"Zeta", "alpha", "Mid"}, {{"alpha", 3}}, "Mid", &window());
    auto* list = picker->findChild<QTreeWidget*>();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "alpha");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "3");
    EXPECT_EQ(list->currentItem()->text(0), "Mid");
    EXPECT_EQ(picker->windowTitle(), "Fields");
    delete picker;
}

TEST_F(CompanyViewsTest, SearchFillsTheListBestFirstAndBrowsesHits) {
    ASSERT_TRUE(start(VB_SAMPLE_COMPANY_DB));
    listBarOf(window())->clickItem(QStringLiteral("search_company"));
    EXPECT_EQ(window().viewState(), kSearchCompanies);
    searchFor(QStringLiteral("software houston"));
    company::ICompanyDB& db = *shell->companyDatabase();
    ASSERT_GT(db.HitCount(), 1);
    QListWidget* list = listBoxOf(window());
    ASSERT_EQ(list->count(), db.HitCount());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toUInt(), db.HitsBestFirst().front().Mfn);
    EXPECT_EQ(window().findChild<QLabel*>(QStringLiteral("lblCompNumber"))->text(),
              QStringLiteral("companies %1").arg(db.HitCount()));
    EXPECT_TRUE(shown().contains(QStringLiteral("100% relevant")));
    EXPECT_TRUE(navBarOf(window())->isVisible());

    window().action(Command::NavNext)->trigger();
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(shownName(), list->item(1)->text());
    list->setCurrentRow(3);
    EXPECT_EQ(db.CurrentHitMfn(), list->item(3)->data(Qt::UserRole).toUInt());
    EXPECT_EQ(shownName(), list->item(3)->text());
    window().action(Command::GoFirst)->trigger();
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(CompanyViewsTest, SearchesThatFindNothingSayWhy) {
    ASSERT_TRUE(start(VB_SAMPLE_COMPANY_DB));
    listBarOf(window())->clickItem(QStringLiteral("search_company"));
    const QString before = shown();
    searchFor(QStringLiteral("   "));
    EXPECT_EQ(shown(), before);  // an empty box does nothing

    searchFor(QStringLiteral("zzqxv"));
    EXPECT_EQ(listBoxOf(window())->count(), 0);
    EXPECT_TRUE(shown().contains(QStringLiteral("No Results"), Qt::CaseInsensitive)) << shown().left(200).toStdString();

    searchFor(QStringLiteral("the company"));
    EXPECT_EQ(listBoxOf(window())->count(), 0);
    EXPECT_TRUE(statusOf(window())->text().contains(QStringLiteral("too common")));
}

TEST_F(CompanyViewsTest, TheButtonEnterAndTheSearchCommandEachRunTheBoxsWords) {
    ASSERT_TRUE(start(VB_SAMPLE_COMPANY_DB));
    listBarOf(window())->clickItem(QStringLiteral("search_company"));
    auto* box = window().findChild<QComboBox*>(QStringLiteral("cboBusqueda"));
    auto* button = window().findChild<QPushButton*>(QStringLiteral("cmdSearch"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().isEmpty());
    struct Way {
        const char* name;
        QString words;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"button", QStringLiteral("software"), [&] { button->click(); }},
        {"Enter", QStringLiteral("houston"), [&] { QTest::keyClick(box->lineEdit(), Qt::Key_Return); }},
        {"command", QStringLiteral("software houston"), [&] { window().action(Command::Search)->trigger(); }},
        {"Enter again", QStringLiteral("software"), [&] { QTest::keyClick(box->lineEdit(), Qt::Key_Return); }},
    };
    company::ICompanyDB& db = *shell->companyDatabase();
    for (const Way& way : ways) {
        box->setEditText(way.words);
        way.run();
        // Only a search that ran puts its words in the box's list.
        EXPECT_GE(box->findText(way.words), 0) << way.name;
        EXPECT_GT(db.HitCount(), 0) << way.name;
        EXPECT_EQ(window().findChild<QLabel*>(QStringLiteral("lblCompNumber"))->text(),
                  QStringLiteral("companies %1").arg(db.HitCount()))
            << way.name;
    }
    // Each search once, the newest first; a repeated one keeps its place.
    QStringList listed;
    for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
    EXPECT_EQ(listed, (QStringList{"software houston", "houston", "software"}));
}

TEST_F(CompanyViewsTest, AMissingDatabaseEndsTheStartWithTheErrorBox) {
    EXPECT_FALSE(start(dir / "nowhere" / "emp"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Error: Error while loading the companies database.")));
}

}  // namespace
}  // namespace vb::app::ui
