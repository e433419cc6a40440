// The insert dialogs, driven as a user would: the table size boxes and the
// capped sample, the symbol grid, the colour list with "None".
#include "editing/ui/insert_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include "editing/ui/rich_text_editor.h"
#include "support/program_texts.h"

namespace vb::editing {
namespace {

// Runs act while the dialog is up, then presses its default button (or
// Escape when cancel is set).
void whileShown(QDialog& dialog, const std::function<void()>& act, bool cancel = false) {
    // The zero-delay timer runs act only once the event loop turns, which happens inside the modal
    // loop of the dialog call made next. whileShown must therefore come right before that call,
    // and the dialog, captured by reference, must outlive it.
    QTimer::singleShot(0, &dialog, [&dialog, act, cancel] {
        act();
        if (cancel) dialog.reject();
        else dialog.accept();
    });
}

// Only the root frame's direct child frames are looked at, so a table nested in another frame is
// not found.
QTextTable* firstTable(const RichTextEditor& editor) {
    for (auto it = editor.document()->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) return table;
    }
    return nullptr;
}

// InsertTable answers 1 when accepted, filling rows and columns, and 2 when cancelled. Even at the
// largest accepted size, 1000 by 40, the sample table stays at kSampleRows by kSampleColumns.
TEST(InsertDialogs, TableSizesWithinTheirRangesAndACappedSample) {
    CTable dialog(vb::test::programTexts());
    EXPECT_EQ(dialog.rowsBox()->value(), 2);
    EXPECT_EQ(dialog.columnsBox()->value(), 2);
    for (const int refused : {0, 1001}) {
        // A spin box keeps its value within its range, so after setting 0 or 1001 the value
        // differs, and 41 columns come back as 40.
        dialog.rowsBox()->setValue(refused);
        EXPECT_NE(dialog.rowsBox()->value(), refused);
    }
    dialog.columnsBox()->setValue(41);
    EXPECT_EQ(dialog.columnsBox()->value(), 40);

    int rows = 0, columns = 0;
    whileShown(dialog, [&] {
        dialog.rowsBox()->setValue(1000);
        dialog.columnsBox()->setValue(40);
    });
    ASSERT_EQ(dialog.InsertTable(rows, columns), 1);
    EXPECT_EQ(rows, 1000);
    EXPECT_EQ(columns, 40);
    QTextTable* sample = firstTable(*dialog.sample());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->rows(), CTable::kSampleRows) << "the sample stays small";
    EXPECT_EQ(sample->columns(), CTable::kSampleColumns);

    whileShown(dialog, [] {}, true);
    EXPECT_EQ(dialog.InsertTable(rows, columns), 2);
}

TEST(InsertDialogs, SymbolStartsAtTheGivenFontAndCode) {
    CSymbol dialog(vb::test::programTexts());
    QString font;
    int code = 0;  // empty font and a code out of range: Symbol and 183
    whileShown(dialog, [&] {
        EXPECT_EQ(dialog.fontBox()->currentText(), QStringLiteral("Symbol"));
        EXPECT_TRUE(dialog.codeLabel()->text().endsWith(QStringLiteral(" 183")));
        // The grid holds 32 codes a row starting at 32. So 183 - 32 = 151 is row 4 (128) column
        // 23, 65 - 32 = 33 is row 1 column 1, and 0x80 - 32 = 96 is row 3 column 0.
        EXPECT_EQ(dialog.grid()->item(4, 23)->text(), QString(QChar(0x2022))) << "183 is row 4, column 23 of the grid";
        dialog.grid()->setCurrentCell(1, 1);  // character 65
    });
    ASSERT_EQ(dialog.getSymbol(font, code), 1);
    EXPECT_EQ(font, QStringLiteral("Symbol"));
    EXPECT_EQ(code, 65);
    EXPECT_EQ(dialog.grid()->item(1, 1)->text(), QString(QChar(0x0391))) << "Symbol's A is Alpha";

    font = QStringLiteral("Arial");
    code = 0x80;
    // Arial's code 0x80 shows as U+20AC, the euro sign in the Windows-1252 code page. Accepting
    // without a new selection leaves font and code as given.
    whileShown(dialog, [&] { EXPECT_EQ(dialog.grid()->item(3, 0)->text(), QString(QChar(0x20AC))); });
    ASSERT_EQ(dialog.getSymbol(font, code), 1);
    EXPECT_EQ(code, 0x80);
    EXPECT_EQ(font, QStringLiteral("Arial"));
}

TEST(InsertDialogs, ColourListNoneFirstThenByName) {
    const std::vector<NamedColour> colours = pickerColours(vb::test::programTexts());
    ASSERT_EQ(colours.size(), 58u);
    EXPECT_EQ(colours[0].name, QStringLiteral("None"));
    EXPECT_FALSE(colours[0].colour);
    // The order check starts by comparing indexes 1 and 2, so "None" at index 0 stays out of the
    // alphabetical order.
    for (size_t i = 2; i < colours.size(); ++i) EXPECT_LT(colours[i - 1].name.compare(colours[i].name, Qt::CaseInsensitive), 0);
    const auto find = [&](const QString& name) {
        for (const NamedColour& c : colours) {
            if (c.name == name) return c.colour;
        }
        return std::optional<QColor>();
    };
    EXPECT_EQ(find(QStringLiteral("Aquamarine")), QColor(127, 255, 212));
    EXPECT_EQ(find(QStringLiteral("Navy Blue")), QColor(0, 0, 128));
    EXPECT_EQ(find(QStringLiteral("Red Brick")), QColor(153, 0, 0));

    struct Case {
        std::optional<QColor> initial;
        QString selected;
    };
    // An initial colour selects its name and no colour selects "None". A colour not in the list,
    // here (1, 2, 3), selects "White".
    const Case cases[] = {{QColor(0, 0, 128), QStringLiteral("Navy Blue")},
                          {std::nullopt, QStringLiteral("None")},
                          {QColor(1, 2, 3), QStringLiteral("White")}};
    for (const Case& c : cases) {
        CColorPicker picker(vb::test::programTexts(), c.initial, QStringLiteral("Back Color"));
        EXPECT_EQ(picker.list()->currentItem()->text(), c.selected);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Back Color"));
    }

    CColorPicker picker(vb::test::programTexts(), QColor(Qt::red), QStringLiteral("Text fore color"));
    std::optional<QColor> chosen = QColor(Qt::red);
    // Choosing row 0, "None", and accepting turns chosen into an empty optional; cancelling
    // answers 2.
    whileShown(picker, [&] { picker.list()->setCurrentRow(0); });
    ASSERT_EQ(picker.getColor(chosen), 1);
    EXPECT_FALSE(chosen) << "\"None\" is no colour at all";
    whileShown(picker, [] {}, true);
    EXPECT_EQ(picker.getColor(chosen), 2);
}

TEST(InsertDialogs, ImageFilterNamesWhatCanBeRead) {
    const QString filter = imageFileFilter(vb::test::programTexts());
    for (const char* pattern : {"*.png", "*.jpg", "*.bmp", "*.gif"}) EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
}

}  // namespace
}  // namespace vb::editing
