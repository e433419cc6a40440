// The main window's own pages (no results, no package, no career
// information, how to search, start page, creating the report) are RTF
// resources "pages/<number>.rtf" with numbered links. This reader fills a
// QTextDocument from the small part of RTF those pages use — paragraphs,
// alignment, indents, bold, italic, underline, sizes, colours and
// HYPERLINK fields — until the editor component reads RTF for the window.
// A link "link:N" becomes an anchor whose href is "link:N".
#pragma once

#include <QString>

class QTextDocument;

namespace vb::app::ui {

// The page numbers of the main window.
enum PageNumber : int {
    kPageNoResults = 300,
    kPageNoPackage = 301,
    kPageNoCareerInfo = 302,
    kPageHowToSearch = 303,
    kPageStart = 304,
    kPageCheckItOut = 306,
    kPageCreatingReport = 307,
};

// Fills document with page number's RTF; false when there is no such page.
bool loadPage(int number, QTextDocument& document);

// Fills document with RTF text (the subset above; other control words are skipped).
void readRtfPage(const QByteArray& rtf, QTextDocument& document);

// The link number of an anchor "link:N", 0 when it is none.
int linkNumber(const QString& href);

}  // namespace vb::app::ui
