// The checks a new sheet type passes before it is saved, and the messages
// they give.
#include <gtest/gtest.h>

#include "foundation/text_table.h"
#include "printing/builtin_labels.h"
#include "printing/label_check.h"

namespace vb::printing {
namespace {

// Builds a Letter sheet with the side margin used for both edges and 0.16 in label margins; the
// parameters put columns before rows, but the braces store rows first.
CLabel inches(int columns, int rows, double top, double side, double hgap, double vgap, double width, double height) {
    return {"Test", "", PrinterKind::Inkjet, rows, columns, top, side, side, hgap, vgap, 0.16, 0.16, width, height,
            PaperType::Letter, Units::Inches};
}

// Same layout as inches but on A4 in millimetres, with 4 mm label margins.
CLabel millimetres(int columns, int rows, double top, double side, double hgap, double vgap, double width,
                   double height) {
    return {"Test", "", PrinterKind::Inkjet, rows, columns, top, side, side, hgap, vgap, 4, 4, width, height,
            PaperType::A4, Units::Millimetres};
}

// Takes the label by value and returns a changed copy, so a case can adjust one base sheet inline.
CLabel named(CLabel label, std::string name) {
    label.Name = std::move(name);
    return label;
}

CLabel labelMargins(CLabel label, double top, double left) {
    label.LabelTopMargin = top;
    label.LabelLeftMargin = left;
    return label;
}

struct Case {
    const char* what;
    CLabel label;
    LabelCheck expected;
};

// The order of the checks matters: a sheet failing several returns the first that applies, as the
// size-before-name and length-before-width cases show.
TEST(NewLabelCheck, CasesInOrder) {
    // Width is two side margins plus the columns and their gaps (2 × 0.1875 + 3 × 2.625 + 2 ×
    // 0.125 = 8.5 in); length counts the top margin twice (2 × 0.5 + 10 × 1 = 11 in), so the sheet
    // exactly fills Letter. With 2.1 mm, 2 × 2.1 + 8 × 37 = 300.2 mm passes 297 × 1.01 = 299.97
    // mm, giving TooLong.
    const Case cases[] = {
        {"3 x 10 of 2.625 x 1 in fills Letter exactly", inches(3, 10, 0.5, 0.1875, 0.125, 0, 2.625, 1), LabelCheck::Accept},
        {"3 x 8 of 70 x 37 mm without margins", millimetres(3, 8, 0, 0, 0, 0, 70, 37), LabelCheck::Accept},
        {"2 columns of 5 in are too wide", inches(2, 10, 0.5, 0.1875, 0.125, 0, 5, 1), LabelCheck::TooWide},
        {"no width", inches(3, 10, 0.5, 0.1875, 0.125, 0, 0, 1), LabelCheck::NoSize},
        {"no height", millimetres(3, 8, 0, 0, 0, 0, 70, 0), LabelCheck::NoSize},
        {"the size is checked before the name", named(inches(3, 10, 0.5, 0.1, 0, 0, 0, 0), ""), LabelCheck::NoSize},
        {"blank name", named(inches(3, 10, 0.5, 0.1875, 0.125, 0, 2.625, 1), "   "), LabelCheck::NoName},
        {"length is checked before width", inches(5, 12, 0.5, 0.1875, 0.125, 0, 2.625, 1), LabelCheck::TooLong},
        // 11.2 in passes the rounding of the paper to 11 in and of the sheet to 11 in: the
        // unrounded comparison catches it.
        {"0.2 in too long for Letter", inches(1, 11, 0.1, 0.5, 0, 0, 4, 1), LabelCheck::TooLong},
        // 299 mm is within 1 % of 297 mm.
        {"within the 1 % tolerance", millimetres(3, 8, 1.5, 0, 0, 0, 70, 37), LabelCheck::Accept},
        {"just past the tolerance", millimetres(3, 8, 2.1, 0, 0, 0, 70, 37), LabelCheck::TooLong},
        // A single row fits, but the margins eat the page.
        {"page's vertical margin", inches(1, 1, 5.5, 0.5, 0, 0, 4, 0.01), LabelCheck::PageVerticalMargin},
        {"page's horizontal margin", millimetres(1, 1, 10, 105, 0, 0, 0.1, 10), LabelCheck::PageHorizontalMargin},
        {"label's vertical margin", labelMargins(inches(3, 10, 0.5, 0.1875, 0.125, 0, 2.625, 1), 0.5, 0.16),
         LabelCheck::LabelVerticalMargin},
        {"label's horizontal margin", labelMargins(millimetres(3, 8, 0, 0, 0, 0, 70, 37), 4, 35),
         LabelCheck::LabelHorizontalMargin},
    };
    // The case's description is printed with any failure, naming the case that broke.
    for (const Case& c : cases) EXPECT_EQ(CheckNewLabel(c.label), c.expected) << c.what;
}

TEST(NewLabelCheck, EveryBuiltInTypePasses) {
    // Every sheet shipped in the built-in list must itself pass the new-sheet check.
    for (const CLabel& label : BuiltinLabels()) EXPECT_EQ(CheckNewLabel(label), LabelCheck::Accept) << label.Name;
}

TEST(NewLabelCheck, MessagesNameTheSheetsPaper) {
    auto texts = foundation::StringTable::FromResource();
    ASSERT_TRUE(texts);
    // Twelve 1 in rows plus twice 0.5 in come to 13 in, too long for Letter; four 70 mm columns
    // come to 280 mm, too wide for A4's 210 mm.
    const CLabel letter = inches(1, 12, 0.5, 0.5, 0, 0, 4, 1);
    const CLabel a4 = millimetres(4, 8, 0, 0, 0, 0, 70, 37);
    EXPECT_EQ(CheckMessage(CheckNewLabel(letter), letter, *texts),
              "This sheet of labels seems too long for US Letter.\nDo you want to save it anyway?");
    EXPECT_EQ(CheckMessage(CheckNewLabel(a4), a4, *texts),
              "This sheet of labels seems too wide for DIN A4.\nDo you want to save it anyway?");
    EXPECT_EQ(CheckMessage(LabelCheck::PageVerticalMargin, a4, *texts),
              "The vertical margin of this page seems too big.\nDo you want to save it anyway?");
    EXPECT_EQ(CheckMessage(LabelCheck::NoName, a4, *texts), "You must name this new label");
    // Only some results are questions that allow saving anyway; a missing size gives a plain
    // message.
    EXPECT_TRUE(IsQuestion(LabelCheck::TooWide));
    EXPECT_FALSE(IsQuestion(LabelCheck::NoSize));
}

}  // namespace
}  // namespace vb::printing
