// The new-label dialog with its checks, the sheet chooser with its sample,
// the sheet outline, and the print preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include "editing/ui/rich_text_editor.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "printing/builtin_labels.h"
#include "printing/ui/address_printer.h"
#include "printing/ui/labels_display.h"
#include "printing/ui/new_label_dialog.h"
#include "printing/ui/preview.h"
#include "support/test_support.h"
#include "support/program_texts.h"

namespace vb::printing::ui {
namespace {

// Fills the name, column and row boxes, then hands the lengths to length boxes 0, 1, 2 … in order,
// skipping index kSheetRight. The right-margin box therefore never receives a value, so the list
// carries one length fewer than there are length boxes. The skip test runs before each value, and
// i always moves past kSheetRight once it is skipped, so it fires at most once.
void type(CNewLabel& dialog, const char* name, int columns, int rows, std::initializer_list<double> lengths) {
    dialog.nameBox()->setText(QString::fromUtf8(name));
    dialog.columnsBox()->setValue(columns);
    dialog.rowsBox()->setValue(rows);
    int i = 0;
    for (double value : lengths) {
        if (i == CNewLabel::kSheetRight) ++i;  // follows the left margin
        dialog.lengthBox(i++)->setValue(value);
    }
}

// A dialog built with false starts on Letter, inches and an Inkjet printer. One built with true
// starts on A4 in millimetres. The typed name is trimmed, and the right margin copies the left one
// (7.2) while its box stays disabled. Switching the paper box to index 0 gives Letter and converts
// the lengths: a 63.5 mm width becomes 63.5 / 25.4 = 2.5 inches.
TEST(NewLabelDialog, StartsFromTheLocaleAndKeepsTenthsOfMillimetres) {
    CNewLabel inches(vb::test::programTexts(), false);
    EXPECT_EQ(inches.typed().Paper, PaperType::Letter);
    EXPECT_EQ(inches.unitsLabel()->text(), QStringLiteral("Units in inches"));
    EXPECT_DOUBLE_EQ(inches.lengthBox(CNewLabel::kLabelTop)->value(), 0.16);
    EXPECT_EQ(inches.printerBox()->currentText(), QStringLiteral("Inkjet"));

    CNewLabel metric(vb::test::programTexts(), true);
    EXPECT_EQ(metric.typed().Paper, PaperType::A4);
    EXPECT_EQ(metric.typed().Unit, Units::Millimetres);
    EXPECT_DOUBLE_EQ(metric.lengthBox(CNewLabel::kLabelLeft)->value(), 4);
    // sheet top, left, h gap, v gap, label top, label left, width, height
    type(metric, "  Twenty-one  ", 3, 7, {15.1, 7.2, 2.5, 0, 3, 4, 63.5, 38.1});
    // typed() is read once here, so every following check sees the same snapshot of the boxes.
    const CLabel label = metric.typed();
    EXPECT_EQ(label.Name, "Twenty-one");
    // LengthText of a millimetre length keeps one decimal, so 63.5 and 38.1 come back unchanged
    // rather than rounded to whole millimetres.
    EXPECT_EQ(LengthText(label.LabelWidth), "63.5");
    EXPECT_EQ(LengthText(label.LabelHeight), "38.1");
    EXPECT_EQ(label.SheetRightMargin, label.SheetLeftMargin);
    EXPECT_FALSE(metric.lengthBox(CNewLabel::kSheetRight)->isEnabled());

    // Changing the paper keeps the sheet: lengths are converted.
    metric.paperBox()->setCurrentIndex(0);
    // The paper change is read back through typed(), which is why the width is compared with a
    // tolerance of 0.01 inch and not exactly.
    EXPECT_EQ(metric.typed().Paper, PaperType::Letter);
    EXPECT_NEAR(metric.typed().LabelWidth, 2.5, 0.01);
    EXPECT_EQ(metric.unitsLabel()->text(), QStringLiteral("Units in inches"));
}

// Each case builds a fresh inch dialog, fills it, shows it and calls accept(). The outcome depends
// on the first check to complain and on the answer the user gives. "No name" and "no size" are
// rejected even with a Yes answer, so only the too-wide question can be overridden. The "fits" row
// adds up to exactly Letter width: 0.1875 + 3 × 2.625 + 2 × 0.125 + 0.1875 = 8.5 inches. Two
// 5-inch labels alone already pass 8.5.
TEST(NewLabelDialog, OkRunsTheChecks) {
    struct Case {
        const char* what;
        const char* name;
        int columns;
        double width;
        bool answerYes;
        bool accepted;
        const char* message;
    } cases[] = {
        {"fits", "Thirty", 3, 2.625, false, true, nullptr},
        {"no name", "", 3, 2.625, true, false, "You must name this new label"},
        {"no size", "Zero", 3, 0, true, false, "Labels must have a width and height bigger than 0"},
        {"too wide, No", "Wide", 2, 5, false, false,
         "This sheet of labels seems too wide for US Letter.\nDo you want to save it anyway?"},
        {"too wide, Yes", "Wide", 2, 5, true, true,
         "This sheet of labels seems too wide for US Letter.\nDo you want to save it anyway?"},
    };
    for (const Case& c : cases) {
        CNewLabel dialog(vb::test::programTexts(), false);
        QString shown;
        // Replaces the dialog's message box. The lambda records the text it would show and returns
        // the case's answer, so no window blocks the test.
        dialog.showCheck = [&](LabelCheck, const QString& message) {
            shown = message;
            return c.answerYes;
        };
        type(dialog, c.name, c.columns, 10, {0.5, 0.1875, 0.125, 0, 0.16, 0.16, c.width, 1});
        // The dialog is shown first so that isVisible() afterwards tells whether accept() really
        // closed it or left it open.
        dialog.show();
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.what;
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.what;
        // A null message in the table means no check should have been shown at all, so shown must
        // still be the empty QString.
        EXPECT_EQ(shown, c.message ? QString::fromUtf8(c.message) : QString()) << c.what;
    }
}

// Members are built in declaration order. root must exist before app, which takes root.path(), and
// texts must exist before sample, which keeps a reference to *texts. SetUp then makes sure the
// label database exists and opens it into labels.
class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test before it runs when the database cannot be prepared or
        // opened.
        ASSERT_TRUE(EnsureLabelsDatabase(app, "i18n/us/etq/etq"));
        ASSERT_TRUE(labels.Create(app, "i18n/us/etq/etq"));
    }
    vb::test::TempDir root;
    isis::IsisApplication app{root.path()};
    CLabels labels;
    std::unique_ptr<foundation::StringTable> texts = std::make_unique<foundation::StringTable>(
        std::move(*foundation::StringTable::FromResource()));
    CFakeAddressList sample{*texts};
};

// Selecting id 11 emits OnLabelChanged exactly once, with the chooser as sender. It also moves
// labels' current index to 11 and writes the size and paper into the description. The sample
// pixmap is drawn at actual size plus 2 pixels, within 2. At 96 dpi that is 63.5 / 25.4 × 96 + 2 =
// 242 by 38.1 / 25.4 × 96 + 2 = 146.
TEST_F(ChooserTest, ChoosingShowsTheDescriptionAndAnActualSizeSample) {
    CVLabelsDisplay chooser(vb::test::programTexts(), labels, sample);
    ASSERT_EQ(chooser.list()->count(), labels.Count());
    int changes = 0;
    QObject::connect(&chooser, &CVLabelsDisplay::OnLabelChanged, [&](CVLabelsDisplay* sender) {
        EXPECT_EQ(sender, &chooser);
        ++changes;
    });
    chooser.SetSelectedLabelId(11);  // 21 a sheet 63.5 x 38.1 mm
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(labels.CurrentIndex(), 11);
    EXPECT_EQ(chooser.SelectedLabelId(), 11);
    EXPECT_TRUE(chooser.description()->text().contains(QStringLiteral("38.1 x 63.5 Millimeters")));
    EXPECT_TRUE(chooser.description()->text().contains(QStringLiteral("DIN A4")));
    const QPixmap picture = chooser.sample()->pixmap();
    // The screen's logical DPI is used because the sample is sized to the screen it appears on.
    const double dpi = chooser.screen()->logicalDotsPerInchX();
    EXPECT_NEAR(picture.width(), 63.5 / 25.4 * dpi + 2, 2);
    EXPECT_NEAR(picture.height(), 38.1 / 25.4 * dpi + 2, 2);
    // Ids start at 1 (see row = id − 1 in the next test), so 0 selects nothing and must leave the
    // previous selection in place.
    chooser.SetSelectedLabelId(0);  // ignored
    EXPECT_EQ(chooser.SelectedLabelId(), 11);
}

// newLabelDialog stands in for the real dialog. When it returns a label, the New type button
// appends it as the last row and selects it. The row text is the printer kind followed by the name
// in brackets, and its id is the row number plus one. When it returns an empty optional, as on
// Cancel, the list is left unchanged.
TEST_F(ChooserTest, ANewTypeIsTheLastLineSelected) {
    CVLabelsDisplay chooser(vb::test::programTexts(), labels, sample);
    const int before = chooser.list()->count();
    chooser.newLabelDialog = [] {
        return std::optional<CLabel>(CLabel{"Mine", "", PrinterKind::Inkjet, 10, 3, 0.5, 0.1875, 0.1875, 0.125, 0, 0.16,
                                            0.16, 2.625, 1, PaperType::Letter, Units::Inches});
    };
    chooser.newTypeButton()->click();
    ASSERT_EQ(chooser.list()->count(), before + 1);
    EXPECT_EQ(chooser.list()->currentIndex(), before);
    EXPECT_EQ(chooser.list()->currentText(), QStringLiteral("Inkjet (Mine)"));
    // The selected id is the combo row plus one: row `before` has id `before + 1`.
    EXPECT_EQ(chooser.SelectedLabelId(), before + 1);

    chooser.newLabelDialog = [] { return std::optional<CLabel>(); };
    chooser.newTypeButton()->click();
    EXPECT_EQ(chooser.list()->count(), before + 1);
}

// Here the real CNewLabel runs modally, so the check has to happen inside its event loop. It
// clicks Help, records whether the dialog is still visible and then rejects it, which returns
// control to click(). openHelpPage records the page name instead of opening a browser.
TEST_F(ChooserTest, TheNewTypeDialogsHelpOpensItsPageAndKeepsTheDialogOpen) {
    CVLabelsDisplay chooser(vb::test::programTexts(), labels, sample);
    QStringList opened;
    chooser.openHelpPage = [&](const QString& page) { opened << page; };
    bool stillOpen = false;
    // Queued before the click so that it fires once the modal dialog's own event loop starts
    // spinning, while click() is still blocked.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CNewLabel*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->helpButton()->text(), QStringLiteral("Help"));
        dialog->helpButton()->click();
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    // Read before the click: a rejected dialog must add no row.
    const int before = chooser.list()->count();
    chooser.newTypeButton()->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("CNewLabel.html")});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(chooser.list()->count(), before);
}

// For every built-in label, the sample drawn at 96 dpi may have dark pixels (grey below 100) only
// inside a box. That box starts one pixel in, plus half of each label margin, and spans the label
// less its margin. At least 21 dark pixels must exist, so an empty drawing fails too. scale
// converts twips, at 1440 per inch, to pixels: 96 / 1440 = 1/15 pixel per twip.
TEST(LabelSample, TextStaysInsideTheDottedBox) {
    auto texts = foundation::StringTable::FromResource();
    ASSERT_TRUE(texts);
    CFakeAddressList sample(*texts);
    for (const CLabel& label : BuiltinLabels()) {
        const double dpi = 96;
        const QImage image = DrawLabelSample(label, sample, dpi);
        // Dark pixels (text) only inside the label less half its margins.
        const double scale = dpi / 1440;
        const QRectF inner(1 + label.Twips(label.LabelLeftMargin) * scale / 2, 1 + label.Twips(label.LabelTopMargin) * scale / 2,
                           label.Twips(label.LabelWidth - label.LabelLeftMargin) * scale,
                           label.Twips(label.LabelHeight - label.LabelTopMargin) * scale);
        int dark = 0;
        // The outermost ring of pixels is skipped, since the sample's one-pixel frame lies there.
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    ++dark;
                    EXPECT_TRUE(inner.contains(QPointF(x, y))) << label.Name << " at " << x << "," << y;
                    // After the first stray pixel of a row, the rest of that row is skipped, so
                    // one misplaced line yields one failure per row rather than hundreds.
                    if (!inner.contains(QPointF(x, y))) break;
                }
            }
        }
        EXPECT_GT(dark, 20) << label.Name;
    }
}

// The outline keeps the paper's proportions. Letter drawn 440 high is 440 × 8.5 / 11 = 340 wide,
// and A4 drawn 297 high is 297 × 210 / 297 = 210 wide.
TEST(SheetOutline, PaperProportionsAndOneBoxPerLabel) {
    const CLabel& letter = BuiltinLabels()[0];  // 3 x 10
    const QImage outline = DrawSheetOutline(letter, 440);
    EXPECT_EQ(outline.height(), 440);
    EXPECT_EQ(outline.width(), 340);  // 440 x 8.5 / 11
    const CLabel& a4 = BuiltinLabels()[12];  // 24 a sheet 70 x 37 mm, 3 x 8
    EXPECT_EQ(DrawSheetOutline(a4, 297).width(), 210);
    // Grey borders: a column of pixels through the middle of the first
    // column of labels crosses the top and bottom edges of each of its 10 labels.
    int edges = 0;
    bool inEdge = false;
    // 440 pixels over 11 inches gives 40 pixels per inch, and the label's lengths are used as
    // inches. x therefore falls in the middle of the first column of labels.
    const int x = static_cast<int>((letter.SheetLeftMargin + letter.LabelWidth / 2) * 40);
    for (int y = 0; y < outline.height(); ++y) {
        const bool grey = qGray(outline.pixel(x, y)) < 230;
        // Only the step from light to grey is counted, so a grey line several pixels thick counts
        // once. Labels touching with no vertical gap may share an edge, hence a range of 10 to 20.
        if (grey && !inEdge) ++edges;
        inEdge = grey;
    }
    EXPECT_GE(edges, 10);
    EXPECT_LE(edges, 20);
}

// The RTF sets paper width 12240 and height 15840 twips, which is 8.5 × 11 inches, and uses \page
// to break it into three pages. The preview starts on page 1 with Previous disabled, and two Next
// steps reach page 3, where Next is disabled. In whole-page mode the page fits the viewport height
// within 40 pixels. Page-width mode is wider, needs vertical scrolling and starts scrolled to the
// middle.
TEST(Preview, PagesFitAndPrint) {
    editing::RichTextEditor editor;
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\paperw12240\\paperh15840 First page\\page Second\\page Third\\par}");
    ASSERT_TRUE(editor.load(rtf.toUtf8(), editing::TextFormat::Rtf));
    ASSERT_EQ(editor.pageCount(), 3);
    CPreview preview(vb::test::programTexts(), CPreview::kWithPrint, QStringLiteral("Vitabrook ( Print Preview )"),
                     editor);
    preview.resize(700, 800);
    preview.show();
    EXPECT_EQ(preview.statusText(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(preview.previousAction()->isEnabled());
    EXPECT_TRUE(preview.nextAction()->isEnabled());
    preview.nextAction()->trigger();
    preview.nextAction()->trigger();
    EXPECT_EQ(preview.statusText(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(preview.nextAction()->isEnabled());

    // Whole page: as high as the view less the room around it, Letter proportions.
    const QImage whole = preview.pageImage();
    EXPECT_NEAR(double(whole.width()) / whole.height(), 8.5 / 11, 0.01);
    EXPECT_LE(whole.height(), preview.area()->viewport()->height());
    // 40 pixels is the room allowed for the margin drawn around the page inside the viewport.
    EXPECT_GE(whole.height(), preview.area()->viewport()->height() - 40);
    preview.toggleFit();
    EXPECT_EQ(preview.fit(), CPreview::Fit::PageWidth);
    const QImage wide = preview.pageImage();
    EXPECT_GT(wide.width(), whole.width());
    // The area's full width is used here, so 60 pixels covers the vertical scroll bar plus the
    // page's surrounding margin.
    EXPECT_GE(wide.width(), preview.area()->width() - 60);
    QScrollBar* bar = preview.area()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    // After switching fit, the scroll position sits at about half of its range, so the view is
    // centred vertically on the page.
    EXPECT_NEAR(bar->value(), bar->maximum() / 2, 1);

    // The page is drawn: some dark pixels of its text.
    int dark = 0;
    // Only every second pixel in each direction is sampled, a quarter of the image, which is
    // enough to find text.
    for (int y = 0; y < wide.height(); y += 2)
        for (int x = 0; x < wide.width(); x += 2) dark += qGray(wide.pixel(x, y)) < 128;
    EXPECT_GT(dark, 5);

    ASSERT_NE(preview.printAction(), nullptr);
    // kNoPrint builds the same preview without a print action, so printAction() returns null
    // rather than a disabled action.
    CPreview plain(vb::test::programTexts(), CPreview::kNoPrint, QStringLiteral("Print Preview"), editor);
    EXPECT_EQ(plain.printAction(), nullptr);
}

}  // namespace
}  // namespace vb::printing::ui
