#include "help/ui/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace vb::help {

CVLink::CVLink(QLabel& label, Action action) : QObject(&label), m_action(std::move(action)) {
    label.installEventFilter(this);
}

CVLink* CVLink::Create(QLabel& label, const QString& text, Action action, const QString& fontName, int fontSize,
                       const QColor& colour, bool underline) {
    label.setText(text);
    QFont font(fontName, fontSize);
    font.setUnderline(underline);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
    label.setCursor(Qt::PointingHandCursor);
    return new CVLink(label, std::move(action));
}

bool CVLink::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (m_action) m_action();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

CVLink::Action CUrlLink(const QString& url) {
    return [url] { QDesktopServices::openUrl(QUrl(url)); };
}

}  // namespace vb::help
