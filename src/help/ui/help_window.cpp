#include "help/ui/help_window.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "wizard/ui/window_placement.h"

namespace vb::help {

namespace {
constexpr int kTextHelpTitle = 42000;
// Help pages read well from about this width (pixels) on.
constexpr int kComfortableWidth = 300;

// The window system keeps window above anchor and with it (a transient
// window), so a click on the anchor or on another window of the program
// does not bury it.
void keepAbove(QWidget& window, QWidget& anchor) {
    if (!window.windowHandle()) window.winId();
    if (!anchor.windowHandle()) anchor.winId();
    if (window.windowHandle() && anchor.windowHandle())
        window.windowHandle()->setTransientParent(anchor.windowHandle());
}
}  // namespace

QUrl helpUrl(const QString& url) {
    const QUrl parsed(url);
    if (parsed.scheme().size() > 1) return parsed;  // "file:", "http:", not a drive letter
    return QUrl::fromLocalFile(url);
}

void attachBeside(QWidget& window, QWidget& anchor, HelpPosition position) {
    if (position == HelpPosition::Free) return;
    const QScreen* screen = anchor.screen();
    if (!screen) return;
    keepAbove(window, anchor);
    const QRect area = screen->availableGeometry();
    QRect anchorFrame = anchor.frameGeometry();
    // Both windows get the same decorations; the anchor's stand for the
    // help window's until it has its own.
    const QRect inner = anchor.geometry();
    const QMargins decoration(inner.left() - anchorFrame.left(), inner.top() - anchorFrame.top(),
                              anchorFrame.right() - inner.right(), anchorFrame.bottom() - inner.bottom());
    const int needed = std::max(window.minimumSizeHint().width(), kComfortableWidth) + decoration.left() +
                       decoration.right();
    if (anchorFrame.left() - area.left() < needed && needed + anchorFrame.width() <= area.width()) {
        wizard::moveFrameTo(anchor, QPoint(area.left() + needed, anchorFrame.top()));
        anchorFrame.moveLeft(area.left() + needed);
    }
    const int width = std::clamp(anchorFrame.left() - area.left(), std::min(needed, area.width()), area.width());
    const int top = std::clamp(anchorFrame.top(), area.top(), area.bottom());
    const int height = std::min(anchorFrame.height(), area.bottom() + 1 - top);
    window.resize(std::max(width - decoration.left() - decoration.right(), 1),
                  std::max(height - decoration.top() - decoration.bottom(), 1));
    wizard::moveFrameTo(window, QPoint(area.left(), top));
}

void showBeside(QWidget& window, QWidget* anchor, HelpPosition position) {
    const bool placing = !window.isVisible() && anchor;
    if (placing) attachBeside(window, *anchor, position);
    window.show();
    if (!placing || position == HelpPosition::Free) return;
    // The window manager decorates the two a moment later; place the window
    // again once their frames are known (checked for at most two seconds).
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &window, target = QPointer<QWidget>(anchor), position,
                                                     tries = 0]() mutable {
        const bool decorated = target && window.frameGeometry() != window.geometry() &&
                               target->frameGeometry() != target->geometry();
        if (decorated) attachBeside(window, *target, position);
        if (decorated || !target || ++tries >= 40) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

HelpPosition positionFor(const QWidget& wizard) {
    const QScreen* screen = wizard.screen();
    if (!screen) return HelpPosition::Free;
    const QRect area = screen->availableGeometry();
    return area.x() + area.width() >= 800 ? HelpPosition::BesideWide : HelpPosition::Free;
}

CSimpleHelp::CSimpleHelp(UiTexts uiText, QWidget* parent) : QWidget(parent, Qt::Tool), m_view(new QTextBrowser(this)) {
    setWindowTitle(uiText(kTextHelpTitle));
    m_view->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void CSimpleHelp::Create(QWidget* wizard) {
    if (!wizard) return;
    Attach(wizard, positionFor(*wizard));
}

void CSimpleHelp::Attach(QWidget* anchor, HelpPosition position) {
    m_anchor = anchor;
    m_position = position;
    if (anchor) attachBeside(*this, *anchor, position);
}

void CSimpleHelp::showHelp(const QString& url) {
    QString normalised = url;
    normalised.replace(u'\\', u'/');
    if (normalised == m_url) return;
    m_url = normalised;
    if (isVisible()) navigate();
}

void CSimpleHelp::display() {
    navigate();
    showBeside(*this, m_anchor, m_position);
}

void CSimpleHelp::navigate() {
    // A missing or unreadable page leaves the view empty; nothing to report.
    if (m_url.isEmpty()) return;
    const QUrl target = helpUrl(m_url);
    if (m_view->source() != target) m_view->setSource(target);
}

}  // namespace vb::help
