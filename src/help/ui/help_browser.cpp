#include "help/ui/help_browser.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace vb::help {
namespace {

constexpr int kTextHelpTitle = 42000, kTextBack = 42110, kTextForward = 42111, kTextContents = 42112;

QToolButton* toolButton(const char* icon, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setText(text);
    button->setToolTip(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

bool isLocalHtml(const QUrl& url) {
    const QString path = url.toLocalFile().toLower();
    return url.isLocalFile() && (path.endsWith(u".html") || path.endsWith(u".htm"));
}

}  // namespace

CHelpBrowser::CHelpBrowser(UiTexts uiText, QUrl contents, QWidget* parent)
    : QWidget(parent, Qt::Window), m_uiText(uiText), m_view(new QTextBrowser(this)), m_contents(std::move(contents)) {
    setObjectName(QStringLiteral("CHelpBrowser"));
    setWindowTitle(m_uiText(kTextHelpTitle));
    // Pages of the help folder open here; outside addresses go to the desktop.
    m_view->setOpenExternalLinks(true);
    m_view->setOpenLinks(true);

    auto* back = toolButton("go-previous", m_uiText(kTextBack), this);
    auto* forward = toolButton("go-next", m_uiText(kTextForward), this);
    auto* home = toolButton("go-home", m_uiText(kTextContents), this);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, m_view, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_view, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { showPage(m_contents); });
    connect(m_view, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_view, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(m_view, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_view->documentTitle();
        setWindowTitle(title.isEmpty() ? m_uiText(kTextHelpTitle) : title);
    });

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(home);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    resize(640, 560);
}

void CHelpBrowser::showPage(const QUrl& url) {
    m_view->setSource(url);
    show();
    raise();
    activateWindow();
}

HelpPageOpener::HelpPageOpener(UiTexts uiText, QString helpFolder, BrowserCheck hasBrowser, DesktopOpen openOnDesktop,
                               QObject* parent)
    : QObject(parent),
      m_uiText(uiText),
      m_helpFolder(std::move(helpFolder)),
      m_hasBrowser(std::move(hasBrowser)),
      m_openOnDesktop(std::move(openOnDesktop)) {}

HelpPageOpener::~HelpPageOpener() { delete m_window; }

QUrl HelpPageOpener::pageUrl(const QString& name) const {
    const qsizetype hash = name.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(QDir(m_helpFolder).filePath(hash < 0 ? name : name.left(hash)));
    if (hash >= 0) url.setFragment(name.mid(hash + 1));
    return url;
}

void HelpPageOpener::openPage(const QString& name) { openUrl(pageUrl(name)); }

void HelpPageOpener::openUrl(const QUrl& url) {
    if (!isLocalHtml(url)) {
        m_openOnDesktop(url);
        return;
    }
    if (m_hasBrowser() && m_openOnDesktop(url)) return;
    if (!m_window) m_window = new CHelpBrowser(m_uiText, pageUrl(QStringLiteral("index.html")));
    m_window->showPage(url);
}

}  // namespace vb::help
