// Where the labels of a sheet type lie on the printed page, in twips from
// the sheet's top-left corner, and which of them a printer can reach.
//
// Positions are 1-based (column, row). Each has a text box (the label less
// its inner margins) and an edge class that says which sheet edges it
// touches:
//
//               first column  last column  other
//   first row        0             3         6
//   last row         2             5         7
//   other rows       1             4         8
//
// The printer cannot print near the paper's edges (its unprintable
// margins). A position is skipped when its text box reaches more than 20 %
// of its width or height into them (with 120 twips of safety); a used
// position near an edge has its text box pulled in and widened into the
// label's inner margins where that gives room back.
#pragma once

#include "printing/label.h"

namespace vb::printing {

struct TwipsBox {
    double left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipsBox&, const TwipsBox&) = default;
};

// The printer's unprintable margins, in twips.
struct UnprintableMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct LabelPosition {
    int column = 0;
    int row = 0;
    bool newPage = false;  // a new page is started before this label
    friend bool operator==(const LabelPosition&, const LabelPosition&) = default;
};

class LabelLayout {
public:
    static constexpr double kSafety = 120;

    LabelLayout(const CLabel& label, UnprintableMargins margins);

    const CLabel& Label() const { return m_label; }
    TwipsBox TextBox(int column, int row) const;
    int EdgeClass(int column, int row) const;

    double LeftOverlap() const;
    double RightOverlap() const;
    double TopOverlap() const;
    // Measured against the sheet's real bottom margin (what is left below
    // the last row), not its top margin.
    double BottomOverlap() const;

    bool IsUsable(int column, int row) const;
    // True when at least one position of the sheet is usable.
    bool AnyUsable() const { return m_anyUsable; }
    // The text box of a used position with the edge corrections applied.
    TwipsBox CorrectedBox(int column, int row) const;

private:
    double horizontalOverlap(int edgeClass) const;
    double verticalOverlap(int edgeClass) const;

    CLabel m_label;
    UnprintableMargins m_margins;
    bool m_anyUsable = false;
};

// The order labels are filled in: down each column, then the next column;
// after the last position of a sheet a new page starts with the first.
// Unusable positions are passed over — unless the sheet has none that is
// usable, when every position is taken rather than none.
class LabelPositions {
public:
    explicit LabelPositions(const LabelLayout& layout) : m_layout(layout) {}

    // The next position to print at.
    LabelPosition Next();
    int Pages() const { return m_pages; }

private:
    void step();

    const LabelLayout& m_layout;
    int m_column = 0;
    int m_row = 0;
    int m_pages = 0;
    bool m_pageDue = false;
};

}  // namespace vb::printing
