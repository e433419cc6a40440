// Links of the pages the main window shows (start page, "Check it Out", …),
// found in the document so the keyboard can move between them with Tab and
// Shift+Tab and follow one with Enter, as a click does.
#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace vb::app::ui {

// A cursor selecting the whole link after (forward) or before the selection
// of from; a null cursor when there is none in that direction.
QTextCursor adjacentLink(QTextDocument& document, const QTextCursor& from, bool forward);

// The target of the link the cursor's selection covers, or an empty text.
QString selectedLinkTarget(const QTextCursor& cursor);

}  // namespace vb::app::ui
