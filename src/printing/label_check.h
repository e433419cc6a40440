// The checks a new label sheet type passes before it is saved, in order:
// a size, a name, the sheet fitting its paper (with 1 % tolerance), the
// sheet's and the label's margins leaving room. The first two keep the
// dialog open; the others ask whether to save the type anyway.
//
// Paper sizes are compared unrounded (8.5 x 11 in, 210 x 297 mm), so a
// sheet that exactly fills its paper passes and a slightly larger one is
// caught in either unit.
#pragma once

#include "foundation/text_table.h"
#include "printing/label.h"

#include <string>

namespace vb::printing {

enum class LabelCheck {
    Accept,
    NoSize,                  // the dialog stays
    NoName,                  // the dialog stays
    TooLong,                 // the rest ask "save it anyway?"
    TooWide,
    PageVerticalMargin,
    PageHorizontalMargin,
    LabelVerticalMargin,
    LabelHorizontalMargin,
};

inline constexpr int kTextNoSize = 39000, kTextNoName = 39001, kTextTooLong = 39002, kTextTooWide = 39003,
                     kTextPageVerticalMargin = 39004, kTextPageHorizontalMargin = 39005,
                     kTextLabelVerticalMargin = 39006, kTextLabelHorizontalMargin = 39007;

LabelCheck CheckNewLabel(const CLabel& label);

// True for the checks that only ask (Yes saves the type anyway).
inline bool IsQuestion(LabelCheck check) { return check != LabelCheck::Accept && check != LabelCheck::NoSize && check != LabelCheck::NoName; }

// The message of a check, naming the sheet type's paper; empty for Accept.
std::string CheckMessage(LabelCheck check, const CLabel& label, const foundation::TextTable& texts);

// The height and width the sheet needs, in its unit.
double NeededHeight(const CLabel& label);
double NeededWidth(const CLabel& label);

}  // namespace vb::printing
