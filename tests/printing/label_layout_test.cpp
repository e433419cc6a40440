// Where labels go on the sheet: the filling order, the text boxes, the
// edge classes and the positions a printer with unprintable margins skips.
#include <gtest/gtest.h>

#include "printing/label_layout.h"

#include <vector>

namespace vb::printing {
namespace {

// 2 x 2 labels of 4 x 5 in, 0.5 in from the top and left, 0.25 in label margins.
CLabel twoByTwo() {
    return {"2x2", "", PrinterKind::Laser, 2, 2, 0.5, 0.25, 0.25, 0, 0, 0.25, 0.25, 4, 5, PaperType::Letter,
            Units::Inches};
}

CLabel threeByThree() {
    return {"3x3", "", PrinterKind::Laser, 3, 3, 0.5, 0.25, 0.25, 0.125, 0.1, 0.1, 0.125, 2.5, 3, PaperType::Letter,
            Units::Inches};
}

TEST(LabelPositions, FillDownEachColumnThenANewPage) {
    const LabelLayout layout(twoByTwo(), {});
    LabelPositions positions(layout);
    const std::vector<LabelPosition> expected = {
        {1, 1, false}, {1, 2, false}, {2, 1, false}, {2, 2, false}, {1, 1, true}, {1, 2, false}};
    for (const LabelPosition& want : expected) EXPECT_EQ(positions.Next(), want);
    EXPECT_EQ(positions.Pages(), 2);
}

TEST(LabelLayout, TextBoxesInTwips) {
    const LabelLayout layout(threeByThree(), {});
    // left = (0.25 + 2.625 * 1 + 0.125) in, top = (0.5 + 0.1 + 3.1 * 2) in.
    const TwipsBox box = layout.TextBox(2, 3);
    EXPECT_NEAR(box.left, 3.0 * 1440, 1e-9);
    EXPECT_NEAR(box.top, 6.8 * 1440, 1e-9);
    EXPECT_NEAR(box.width, 2.25 * 1440, 1e-9);
    EXPECT_NEAR(box.height, 2.8 * 1440, 1e-9);
    CLabel metric = threeByThree();
    metric.Unit = Units::Millimetres;
    metric.Paper = PaperType::A4;
    EXPECT_DOUBLE_EQ(LabelLayout(metric, {}).TextBox(1, 1).left, (0.25 + 0.125) * 56.69);
}

TEST(LabelLayout, EdgeClasses) {
    const LabelLayout layout(threeByThree(), {});
    const int expected[3][3] = {{0, 1, 2}, {6, 8, 7}, {3, 4, 5}};  // [column][row]
    for (int column = 1; column <= 3; ++column) {
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(layout.EdgeClass(column, row), expected[column - 1][row - 1]) << column << "," << row;
        }
    }
}

TEST(LabelLayout, OverlapsIncludeTheSafetyAndTheRealBottomMargin) {
    // Sheet bottom margin: 11 - 0.5 - 3 * 3 - 2 * 0.1 = 1.3 in.
    const LabelLayout layout(threeByThree(), {360, 288, 216, 2160});
    EXPECT_NEAR(layout.LeftOverlap(), 360 - 0.375 * 1440 + 120, 1e-6);
    EXPECT_NEAR(layout.RightOverlap(), 216 - 0.375 * 1440 + 120, 1e-6);
    EXPECT_NEAR(layout.TopOverlap(), 288 - 0.6 * 1440 + 120, 1e-6);
    EXPECT_NEAR(layout.BottomOverlap(), 2160 - 1.4 * 1440 + 120, 1e-6);
}

TEST(LabelPositions, SkipTheFirstRowWhenItsTextLiesInTheUnprintableTop) {
    // The text box is 4.5 in high; the printer loses 1.6 in at the top:
    // 1.6 - 0.75 + 120 twips reaches a fifth of the box.
    const LabelLayout layout(twoByTwo(), {0, 1.6 * 1440, 0, 0});
    EXPECT_FALSE(layout.IsUsable(1, 1));
    EXPECT_TRUE(layout.IsUsable(1, 2));
    LabelPositions positions(layout);
    EXPECT_EQ(positions.Next(), (LabelPosition{1, 2, false}));
    EXPECT_EQ(positions.Next(), (LabelPosition{2, 2, false}));
    EXPECT_EQ(positions.Next(), (LabelPosition{1, 2, true}));

    // Slightly less stays usable.
    EXPECT_TRUE(LabelLayout(twoByTwo(), {0, 1.5 * 1440, 0, 0}).IsUsable(1, 1));
}

TEST(LabelPositions, AllPositionsWhenNoneIsPrintable) {
    const LabelLayout layout(twoByTwo(), {3000, 3000, 3000, 3000});
    EXPECT_FALSE(layout.AnyUsable());
    LabelPositions positions(layout);
    EXPECT_EQ(positions.Next(), (LabelPosition{1, 1, false}));
    EXPECT_EQ(positions.Next(), (LabelPosition{1, 2, false}));
}

TEST(LabelLayout, CorrectionsPullTheBoxOutOfTheUnprintableArea) {
    // Label margins 0.25 in = 360 twips; overlaps: left 300 - 720 + 120 < 0,
    // top 600 - 1080 + 120 < 0: nothing to correct.
    const LabelLayout quiet(twoByTwo(), {300, 600, 300, 600});
    EXPECT_EQ(quiet.CorrectedBox(1, 1), quiet.TextBox(1, 1));

    // Top overlap 1000 - 1080 + 120 = 40; left overlap 700 - 720 + 120 = 100.
    const LabelLayout layout(twoByTwo(), {700, 1000, 0, 0});
    const TwipsBox box = layout.TextBox(1, 1);
    const TwipsBox corrected = layout.CorrectedBox(1, 1);
    // Top edge: down by 40, widened by the label margin (half each side);
    // left edge: right by 100, narrower by 100, wider by 360 - 240.
    EXPECT_DOUBLE_EQ(corrected.top, box.top + 40);
    EXPECT_DOUBLE_EQ(corrected.height, box.height - 40);
    EXPECT_DOUBLE_EQ(corrected.left, box.left - 180 + 100);
    EXPECT_DOUBLE_EQ(corrected.width, box.width + 360 - 100 + 120);
    // The bottom-right label overlaps neither the right nor the bottom margin.
    EXPECT_EQ(layout.CorrectedBox(2, 2), layout.TextBox(2, 2));
}

}  // namespace
}  // namespace vb::printing
