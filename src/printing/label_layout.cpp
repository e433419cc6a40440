/*
 * Computes where each label's text box lies in twips and whether the printer's unprintable margins
 * leave enough of it, and walks the positions in print order. The constructor looks for a usable
 * position and stops at the first one it finds. TextBox gives the raw box, EdgeClass selects which
 * overlaps apply, IsUsable compares those overlaps with 20 % of the box, and CorrectedBox trims
 * and widens boxes at the sheet's edges. LabelPositions keeps a cursor over a LabelLayout it holds
 * by reference, so it must not outlive that layout.
 */
#include "printing/label_layout.h"

namespace vb::printing {

LabelLayout::LabelLayout(const CLabel& label, UnprintableMargins margins) : m_label(label), m_margins(margins) {
    // The scan stops at the first usable position. A sheet with zero rows or columns leaves
    // m_anyUsable false.
    for (int column = 1; column <= m_label.Columns && !m_anyUsable; ++column) {
        for (int row = 1; row <= m_label.Rows && !m_anyUsable; ++row) m_anyUsable = IsUsable(column, row);
    }
}

TwipsBox LabelLayout::TextBox(int column, int row) const {
    const CLabel& l = m_label;
    // Example, column 2 of the first Letter type: 0.1875 + (2.625 + 0.125) × 1 + 0.16 = 3.0975 in
    // from the left edge before conversion to twips.
    return {l.Twips(l.SheetLeftMargin + (l.LabelWidth + l.HorizontalGap) * (column - 1) + l.LabelLeftMargin),
            l.Twips(l.SheetTopMargin + l.LabelTopMargin + (l.LabelHeight + l.VerticalGap) * (row - 1)),
            l.Twips(l.LabelWidth - 2 * l.LabelLeftMargin), l.Twips(l.LabelHeight - 2 * l.LabelTopMargin)};
}

int LabelLayout::EdgeClass(int column, int row) const {
    // Column 1 is tested first, so a one-column sheet counts as first column; likewise row 1 wins
    // on a one-row sheet, and only the top overlap applies there.
    const int across = column == 1 ? 0 : column == m_label.Columns ? 1 : 2;
    if (row == 1) return across * 3;                       // 0, 3, 6
    if (row == m_label.Rows) return across == 2 ? 7 : across * 3 + 2;  // 2, 5, 7
    return across == 2 ? 8 : across * 3 + 1;                // 1, 4, 8
}

double LabelLayout::LeftOverlap() const {
    // An overlap is positive when the unprintable margin plus 120 twips of safety reaches past the
    // start of the text box.
    return m_margins.left - m_label.Twips(m_label.SheetLeftMargin + m_label.LabelLeftMargin) + kSafety;
}
double LabelLayout::RightOverlap() const {
    return m_margins.right - m_label.Twips(m_label.SheetRightMargin + m_label.LabelLeftMargin) + kSafety;
}
double LabelLayout::TopOverlap() const {
    return m_margins.top - m_label.Twips(m_label.SheetTopMargin + m_label.LabelTopMargin) + kSafety;
}
double LabelLayout::BottomOverlap() const {
    // The bottom overlap uses what is left below the last row, not the stored top margin.
    return m_margins.bottom - m_label.Twips(m_label.SheetBottomMargin() + m_label.LabelTopMargin) + kSafety;
}

double LabelLayout::horizontalOverlap(int edgeClass) const {
    if (edgeClass <= 2) return LeftOverlap();
    if (edgeClass <= 5) return RightOverlap();
    // Middle-column classes 6, 7 and 8 touch no side edge.
    return 0;
}

double LabelLayout::verticalOverlap(int edgeClass) const {
    if (edgeClass == 0 || edgeClass == 3 || edgeClass == 6) return TopOverlap();
    if (edgeClass == 2 || edgeClass == 5 || edgeClass == 7) return BottomOverlap();
    return 0;
}

bool LabelLayout::IsUsable(int column, int row) const {
    const TwipsBox box = TextBox(column, row);
    const int edge = EdgeClass(column, row);
    // Example: for a box 3600 twips wide, a left overlap of 800 is not below 0.2 × 3600 = 720, so
    // the position is unusable.
    return horizontalOverlap(edge) < 0.2 * box.width && verticalOverlap(edge) < 0.2 * box.height;
}

TwipsBox LabelLayout::CorrectedBox(int column, int row) const {
    TwipsBox box = TextBox(column, row);
    const int edge = EdgeClass(column, row);
    // The label's inner left margin in twips; each correction below gives part of it back to the
    // box.
    const double m = m_label.Twips(m_label.LabelLeftMargin);
    if ((edge == 0 || edge == 3 || edge == 6) && TopOverlap() > 0) {
        box.top += TopOverlap();
        box.height -= TopOverlap();
        // The box is widened by m/2 on each side, which moves left by m/2 and adds m to the width.
        if (m > kSafety) {
            box.left -= m / 2;
            box.width += m;
        }
    }
    if (edge <= 2 && LeftOverlap() > 0) {
        box.left += LeftOverlap();
        box.width -= LeftOverlap();
        // Only the width grows here, into the right-hand inner margin, less two safety margins.
        if (m - kSafety > kSafety) box.width += m - 2 * kSafety;
    }
    if (edge >= 3 && edge <= 5 && RightOverlap() > 0) {
        box.width -= RightOverlap();
        if (m - kSafety > kSafety) {
            // The box is moved left and widened by the same amount, so its right edge stays put
            // while it reaches into the left-hand inner margin.
            box.left -= m - 2 * kSafety;
            box.width += m - 2 * kSafety;
        }
    }
    if ((edge == 2 || edge == 5 || edge == 7) && BottomOverlap() > 0) {
        box.height -= BottomOverlap();
        if (m > kSafety) {
            box.left -= m / 2;
            box.width += m;
        }
    }
    return box;
}

void LabelPositions::step() {
    const CLabel& label = m_layout.Label();
    // Column 0 means not started yet. The first call starts page 1 without setting the new-page
    // flag; only wrapping past the last position counts a page and flags it.
    if (m_column == 0) {
        m_column = 1;
        m_row = 1;
        m_pages = 1;
    } else if (m_row < label.Rows) {
        ++m_row;
    } else if (m_column < label.Columns) {
        m_row = 1;
        ++m_column;
    } else {
        m_row = 1;
        m_column = 1;
        ++m_pages;
        m_pageDue = true;
    }
}

LabelPosition LabelPositions::Next() {
    step();
    const CLabel& label = m_layout.Label();
    // Skipping runs only when some position is usable, so the loop always ends. Without a usable
    // position every position is taken rather than looping forever.
    if (m_layout.AnyUsable() && label.Rows > 0 && label.Columns > 0) {
        while (!m_layout.IsUsable(m_column, m_row)) step();
    }
    LabelPosition position{m_column, m_row, m_pageDue};
    // The flag is cleared only after it is returned, so a wrap that happens while skipping
    // unusable positions still marks the next label returned.
    m_pageDue = false;
    return position;
}

}  // namespace vb::printing
