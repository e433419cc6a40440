#include "app/ui/page_links.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace vb::app::ui {
namespace {

struct LinkRange {
    int start = 0, end = 0;
    QString target;
};

// Every link of the document in text order; neighbouring fragments with the
// same target are one link.
std::vector<LinkRange> links(QTextDocument& document) {
    std::vector<LinkRange> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor()) continue;
            const QString target = fragment.charFormat().anchorHref();
            const int start = fragment.position(), end = fragment.position() + fragment.length();
            if (!found.empty() && found.back().target == target && found.back().end == start)
                found.back().end = end;
            else
                found.push_back({start, end, target});
        }
    }
    return found;
}

}  // namespace

QTextCursor adjacentLink(QTextDocument& document, const QTextCursor& from, bool forward) {
    const std::vector<LinkRange> all = links(document);
    const LinkRange* chosen = nullptr;
    if (forward) {
        for (const LinkRange& link : all)
            if (link.start >= from.selectionEnd()) {
                chosen = &link;
                break;
            }
    } else {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->end <= from.selectionStart()) {
                chosen = &*it;
                break;
            }
    }
    if (!chosen) return {};
    QTextCursor cursor(&document);
    cursor.setPosition(chosen->start);
    cursor.setPosition(chosen->end, QTextCursor::KeepAnchor);
    return cursor;
}

QString selectedLinkTarget(const QTextCursor& cursor) {
    if (!cursor.hasSelection()) return {};
    QTextCursor inside(cursor);
    inside.setPosition(cursor.selectionStart() + 1);
    const QTextCharFormat format = inside.charFormat();
    return format.isAnchor() ? format.anchorHref() : QString();
}

}  // namespace vb::app::ui
