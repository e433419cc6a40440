// The page set-up of a document: paper size and margins in twips, kept in the
// root frame's format, and the page geometry Qt's layout uses for it.
#pragma once

#include <QTextDocument>

#include "editing/rtf/rtf_parser.h"

namespace vb::editing {

using PageSetup = rtf::PageSetup;

// The page set-up the program gives every editor that shows or prints a
// document: US Letter (12242 x 15842 twips), margins 1418 top and bottom,
// 1701 left and right.
PageSetup defaultPageSetup();

PageSetup pageSetupOf(const QTextDocument& document);
// Stores the set-up and lays the document out in pages of that paper size
// with those margins on every page. Views only change how pages are shown,
// never this geometry, so showing or printing never touches the undo stack.
void setPageSetup(QTextDocument& document, const PageSetup& setup);

// Height of one page in layout units: page n (1-based) spans
// [(n-1) * pageHeight, n * pageHeight) of the document's layout.
double pageHeight(const QTextDocument& document);

}  // namespace vb::editing
