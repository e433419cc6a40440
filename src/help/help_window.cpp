#include "help/help_window.h"

#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "help/texts.h"

namespace vb::help {

namespace {
constexpr int kTextHelpTitle = 42000;
}

QUrl helpUrl(const QString& url) {
    const QUrl parsed(url);
    if (parsed.scheme().size() > 1) return parsed;  // "file:", "http:", not a drive letter
    return QUrl::fromLocalFile(url);
}

void attachBeside(QWidget& window, const QWidget& anchor, HelpPosition position) {
    if (position == HelpPosition::Free) return;
    const QScreen* screen = anchor.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = anchor.frameGeometry();
    const int width = std::max(frame.left() - area.left(), 200);
    window.setGeometry(area.left(), frame.top(), width, frame.height());
}

HelpPosition positionFor(const QWidget& wizard) {
    const QScreen* screen = wizard.screen();
    if (!screen) return HelpPosition::Free;
    const QRect area = screen->availableGeometry();
    return area.x() + area.width() >= 800 ? HelpPosition::BesideWide : HelpPosition::Free;
}

CSimpleHelp::CSimpleHelp(QWidget* parent) : QWidget(parent, Qt::Tool), m_view(new QTextBrowser(this)) {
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
    if (!isVisible() && m_anchor) attachBeside(*this, *m_anchor, m_position);
    show();
}

void CSimpleHelp::navigate() {
    // A missing or unreadable page leaves the view empty; nothing to report.
    if (m_url.isEmpty()) return;
    const QUrl target = helpUrl(m_url);
    if (m_view->source() != target) m_view->setSource(target);
}

}  // namespace vb::help
