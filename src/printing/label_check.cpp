/*
 * Checks a new sheet type in a fixed order and turns each outcome into a message from the text
 * table. CheckNewLabel returns the first check that fails, so a type without a size is never
 * checked for a name or for fit. NeededHeight and NeededWidth add up the sheet's parts for the
 * comparisons with the paper.
 */
#include "printing/label_check.h"

#include <algorithm>

namespace vb::printing {
namespace {

constexpr double kTolerance = 1.01;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Blanks, tabs, CR and LF are stripped from both ends; a name made only of these trims to
    // empty.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

double NeededHeight(const CLabel& label) {
    // The bottom margin is taken as equal to the top margin, since the types store only the top
    // one. First built-in Letter type: 2 × 0.5 + 10 × 1 + 0 = 11.
    return 2 * label.SheetTopMargin + label.LabelHeight * label.Rows + label.VerticalGap * std::max(0, label.Rows - 1);
}

double NeededWidth(const CLabel& label) {
    return label.SheetLeftMargin + label.SheetRightMargin + label.LabelWidth * label.Columns +
           label.HorizontalGap * std::max(0, label.Columns - 1);
}

LabelCheck CheckNewLabel(const CLabel& label) {
    // The condition is written as a negation so that a NaN width or height also fails.
    if (!(label.LabelWidth > 0 && label.LabelHeight > 0)) return LabelCheck::NoSize;
    if (trimmed(label.Name).empty()) return LabelCheck::NoName;
    const double height = label.SheetHeight();
    const double width = label.SheetWidth();
    if (height * kTolerance < NeededHeight(label)) return LabelCheck::TooLong;
    if (width * kTolerance < NeededWidth(label)) return LabelCheck::TooWide;
    // The page checks fail when the two margins alone take the whole paper.
    if (height <= 2 * label.SheetTopMargin) return LabelCheck::PageVerticalMargin;
    if (width <= label.SheetLeftMargin + label.SheetRightMargin) return LabelCheck::PageHorizontalMargin;
    // Inner margins are applied on both sides of a label, so twice the margin must stay below the
    // label's size.
    if (label.LabelHeight <= 2 * label.LabelTopMargin) return LabelCheck::LabelVerticalMargin;
    if (label.LabelWidth <= 2 * label.LabelLeftMargin) return LabelCheck::LabelHorizontalMargin;
    return LabelCheck::Accept;
}

std::string CheckMessage(LabelCheck check, const CLabel& label, const foundation::TextTable& texts) {
    const std::string paper = texts.Text(label.Paper == PaperType::A4 ? kTextDinA4 : kTextUsLetter);
    switch (check) {
        case LabelCheck::Accept: return {};
        case LabelCheck::NoSize: return texts.Text(kTextNoSize);
        case LabelCheck::NoName: return texts.Text(kTextNoName);
        case LabelCheck::TooLong: return foundation::FormatText(texts.Text(kTextTooLong), {paper});
        case LabelCheck::TooWide: return foundation::FormatText(texts.Text(kTextTooWide), {paper});
        case LabelCheck::PageVerticalMargin: return texts.Text(kTextPageVerticalMargin);
        case LabelCheck::PageHorizontalMargin: return texts.Text(kTextPageHorizontalMargin);
        case LabelCheck::LabelVerticalMargin: return texts.Text(kTextLabelVerticalMargin);
        case LabelCheck::LabelHorizontalMargin: return texts.Text(kTextLabelHorizontalMargin);
    }
    // This return is reached only for a value outside the enum.
    return {};
}

}  // namespace vb::printing
