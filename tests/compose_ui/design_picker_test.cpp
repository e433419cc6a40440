// The design picker: the list of designs, the grids filled on first open, the
// click that composes both documents into the previews; and the promise of
// the condensed designs (an ordinary career on one US Letter page).
#include "compose/ui/design_picker.h"

#include "career_fixtures.h"
#include "compose_test_support.h"
#include "editing/ui/rich_text_editor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::compose::ui {
namespace {

using testing::ComposerFixture;

const QColor kBlue(0, 0, 140);

struct Picker {
    explicit Picker(int situation) : picker(fixture.Make(testing::OrdinaryCareer(), situation), testing::Texts()) {
        picker.resize(1000, 600);
    }
    QTreeWidgetItem* design(const std::string& name) {
        const auto found = picker.list()->findItems(QString::fromStdString(name), Qt::MatchExactly);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Clicks an item's cell the way a user does.
    void click(QTreeWidgetItem* item, int column) {
        QTreeWidget* list = picker.list();
        list->scrollToItem(item);
        const QRect cell = list->visualItemRect(item);
        const int x = list->header()->sectionViewportPosition(column) + list->columnWidth(column) / 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    }
    ComposerFixture fixture;
    DesignPicker picker;
};

TEST(DesignPickerList, SixtySixDesignsInCatalogueOrderEverySecondFamilyDarkBlueNoGridYet) {
    Picker p(3);
    QTreeWidget* list = p.picker.list();
    ASSERT_EQ(list->topLevelItemCount(), 66);
    const ThemeLists& themes = p.fixture.composer->Themes();
    for (int i = 0; i < 66; ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        const std::string name = themes[static_cast<std::size_t>(i)].first;
        EXPECT_EQ(row->text(0).toStdString(), name);
        EXPECT_EQ(row->childCount(), 0) << name;
        EXPECT_FALSE(DesignPicker::isFilled(row));
        EXPECT_EQ(row->font(0).pointSize(), 10);
        // Families by first word: Centered, Cross, Dark, Horizontal, Icon,
        // Light, Professional, Set; the first and every second one blue.
        const std::string family = name.substr(0, name.find(' '));
        const bool blue = family == "Centered" || family == "Dark" || family == "Icon" || family == "Professional";
        EXPECT_EQ(row->foreground(0).style() != Qt::NoBrush && row->foreground(0).color() == kBlue, blue) << name;
    }
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Centered basic with boxed profile");
    EXPECT_EQ(list->topLevelItem(65)->text(0), "Set square condensed with margin dates 2");
}

struct GridCase {
    int situation;
    int themes;
    std::vector<QString> firstSheet;  // orientation names of the first style sheet's rows
};

TEST(DesignPickerGrid, FilledOnceOnFirstOpenWithTheThemesOfTheSituation) {
    const GridCase cases[] = {
        {3, 99, {" Achievements", " Chronological", " Skill Headings"}},
        {0, 66, {" Achievements", " Skill Headings"}},
        {5, 66, {" Achievements", " Skill Headings"}},
    };
    for (const GridCase& c : cases) {
        Picker p(c.situation);
        QTreeWidgetItem* row = p.design("Icon condensed with margin dates 2");
        ASSERT_NE(row, nullptr);
        row->setExpanded(true);
        ASSERT_EQ(row->childCount(), 1 + c.themes) << c.situation;
        EXPECT_TRUE(DesignPicker::isFilled(row));
        row->setExpanded(false);
        row->setExpanded(true);
        EXPECT_EQ(row->childCount(), 1 + c.themes) << "opened twice";

        QTreeWidgetItem* header = row->child(0);
        EXPECT_EQ(header->text(1), "Emphasis");
        EXPECT_EQ(header->text(2), "Style");
        EXPECT_EQ(p.picker.themeOf(header), nullptr);
        EXPECT_EQ(p.picker.themeOf(row), nullptr);

        const int perSheet = static_cast<int>(c.firstSheet.size());
        for (int i = 0; i < perSheet; ++i) {
            QTreeWidgetItem* first = row->child(1 + i);
            QTreeWidgetItem* second = row->child(1 + perSheet + i);
            EXPECT_EQ(first->text(1), c.firstSheet[static_cast<std::size_t>(i)]);
            EXPECT_EQ(first->text(2), " Atlantic");
            EXPECT_EQ(second->text(2), " Atlantic Black & White");
            // Every second style sheet on light grey.
            EXPECT_EQ(first->background(1).style(), Qt::NoBrush);
            EXPECT_EQ(second->background(1).color(), QColor(224, 224, 224));
            EXPECT_EQ(second->background(2).color(), QColor(224, 224, 224));
            const CTheme* theme = p.picker.themeOf(first);
            ASSERT_NE(theme, nullptr);
            EXPECT_EQ(theme->StyleSheet(), "Atlantic");
            EXPECT_EQ(" " + theme->OrientationName(), first->text(1).toStdString());
            const QColor expected = theme->getOrientation() == Orientation::Achievements    ? QColor(0, 0, 128)
                                    : theme->getOrientation() == Orientation::SkillHeadings ? QColor(128, 0, 0)
                                                                                            : QColor(Qt::black);
            EXPECT_EQ(first->foreground(1).color(), expected) << first->text(1).toStdString();
        }
        EXPECT_EQ(row->child(c.themes)->text(2), " Underwood Girls");
        // Other designs stay unfilled.
        EXPECT_EQ(p.design("Cross basic")->childCount(), 0);
    }
}

TEST(DesignPickerClick, AThemeComposesBothPreviewsUnderTheWaitCursorAHeaderDoesNothing) {
    Picker p(3);
    p.picker.show();
    std::vector<std::string> events;
    bool waiting = false;
    QObject::connect(&p.picker, &DesignPicker::startCreatingDocs, [&] {
        events.push_back("start");
        waiting = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    QObject::connect(&p.picker, &DesignPicker::finishedCover, [&](const QByteArray& rtf) {
        events.push_back("cover");
        EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    });
    QObject::connect(&p.picker, &DesignPicker::finishedResume, [&](const QByteArray&) { events.push_back("resume"); });
    QObject::connect(&p.picker, &DesignPicker::endCreatingDocs, [&] { events.push_back("end"); });

    QTreeWidgetItem* row = p.design("Dark bars II condensed");
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    p.click(row->child(0), 1);
    p.click(row->child(0), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(p.picker.coverPreview()->plainText().isEmpty());
    EXPECT_TRUE(p.picker.messageLabel()->text().isEmpty());

    // The fifth theme: the second style sheet's Chronological row.
    p.click(row->child(5), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "cover", "resume", "end"}));
    EXPECT_TRUE(waiting);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(p.picker.messageLabel()->text(), "Dark bars II condensed\nChronological and Atlantic Black & White");
    EXPECT_TRUE(p.picker.coverPreview()->plainText().contains("Sincerely,"));
    EXPECT_TRUE(p.picker.resumePreview()->plainText().contains("Regional Sales Manager"));
    EXPECT_TRUE(p.picker.resumePreview()->plainText().contains("Jane Doe"));

    // Enter on a theme picks it too.
    events.clear();
    p.picker.list()->setFocus();
    p.picker.list()->setCurrentItem(row->child(9));
    QTest::keyClick(p.picker.list(), Qt::Key_Return);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "cover", "resume", "end"}));
    EXPECT_EQ(p.picker.messageLabel()->text(), "Dark bars II condensed\nSkill Headings and Biblos");
}

// An ordinary career fits one US Letter page in every condensed design and
// orientation, in the sheet with the smallest and the one with the largest
// text.
TEST(CondensedDesigns, AnOrdinaryCareerFitsOneLetterPage) {
    ComposerFixture fixture;
    ThemeComposer& composer = fixture.Make(testing::OrdinaryCareer(), 3);
    editing::RichTextEditor editor;
    int checked = 0;
    for (const auto& [design, themes] : composer.Themes()) {
        if (design.find(" condensed") == std::string::npos) continue;
        for (const CTheme& theme : themes) {
            if (theme.StyleSheet() != "Atlantic" && theme.StyleSheet() != "Elegant") continue;
            const auto rtf = composer.getResume(theme);
            ASSERT_TRUE(rtf) << rtf.message();
            ASSERT_TRUE(editor.load(QByteArray::fromStdString(*rtf), editing::TextFormat::Rtf));
            EXPECT_EQ(editor.pageSetup().heightTwips, 15840);
            EXPECT_EQ(editor.pageCount(), 1) << design << " / " << theme.OrientationName() << " / " << theme.StyleSheet();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 34 * 3 * 2);
}

}  // namespace
}  // namespace vb::compose::ui
