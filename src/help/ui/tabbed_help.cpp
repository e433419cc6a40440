#include "help/ui/tabbed_help.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vb::help {
namespace {

constexpr int kTextTitle = 42000, kTextInstructions = 42030, kTextAdvice = 42031, kTextWarn = 42032;
constexpr int kNone = 1, kHelp = 2, kTip = 3;

void load(QTextBrowser& view, const QString& url) {
    // A page that cannot be read leaves the view empty; nothing to report.
    view.setSource(helpUrl(url));
}

}  // namespace

CHelp::CHelp(UiTexts uiText, std::function<bool()> readWarn, std::function<void(bool)> storeWarn, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      m_readWarn(std::move(readWarn)),
      m_storeWarn(std::move(storeWarn)),
      m_tabs(new QTabWidget(this)),
      m_helpView(new QTextBrowser(m_tabs)),
      m_tipView(new QTextBrowser(m_tabs)),
      m_warn(new QCheckBox(uiText(kTextWarn), this)) {
    setWindowTitle(uiText(kTextTitle));
    m_tabs->addTab(m_helpView, uiText(kTextInstructions));
    m_tabs->addTab(m_tipView, uiText(kTextAdvice));
    // The check box sits above the tab strip rather than beside it, so both
    // tab labels stay readable in a narrow window.
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    m_tabs->tabBar()->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    auto* warnRow = new QHBoxLayout;
    warnRow->addStretch(1);
    warnRow->addWidget(m_warn);
    warnRow->setContentsMargins(4, 0, 4, 0);
    layout->addLayout(warnRow);
    layout->addWidget(m_tabs);

    m_warn->setChecked(m_readWarn());
    connect(m_warn, &QCheckBox::clicked, this, &CHelp::warnToggled);
    connect(m_tabs, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index >= 0) m_views.setState(index == 0 ? kHelp : kTip);
    });
    m_views.AfterStateChange = [this](wizard::CStateMachine&, int s) { viewChanged(s); };
}

void CHelp::Create(QWidget* wizard) {
    if (wizard) Attach(wizard, positionFor(*wizard));
    if (!m_defaultTip.isEmpty()) {
        m_tipUrl = m_defaultTip;
        load(*m_tipView, m_tipUrl);
    }
    m_views.setCount(3);
}

void CHelp::Attach(QWidget* anchor, HelpPosition position) {
    m_anchor = anchor;
    m_position = position;
    if (anchor) attachBeside(*this, *anchor, position);
}

void CHelp::display() { showBeside(*this, m_anchor, m_position); }

void CHelp::notifyMe(IKeepReporting& reporter) {
    m_reporters.insert(&reporter);
    reporter.setKeepReporting(m_readWarn());
}

void CHelp::showHelp(const QString& url) {
    if (url == m_helpUrl) return;
    m_helpUrl = url;
    load(*m_helpView, url);
    m_views.setState(kHelp);
}

void CHelp::showTip(const QString& url) {
    if (url == m_tipUrl) return;
    m_tipUrl = url;
    load(*m_tipView, url);
    QApplication::beep();
    m_views.setState(kTip);
    m_tipShown = true;
}

void CHelp::restoreDefaultTip(const QString& defaultTip) {
    if (!m_tipShown) return;
    if (m_tipUrl.compare(defaultTip, Qt::CaseInsensitive) == 0) return;
    if (m_views.State() == kTip) m_views.setState(kHelp);
    m_tipUrl = defaultTip;
    load(*m_tipView, defaultTip);
}

void CHelp::viewChanged(int state) {
    if (state == kNone) return;
    m_tabs->setCurrentWidget(state == kHelp ? m_helpView : m_tipView);
}

void CHelp::warnToggled(bool on) {
    m_storeWarn(on);
    for (IKeepReporting* reporter : m_reporters) reporter->setKeepReporting(on);
}

}  // namespace vb::help
