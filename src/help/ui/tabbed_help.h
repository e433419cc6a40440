// CHelp: the help window with two pages — "Instructions" (help pages) and
// advice pages that the advisor shows when the user's text has a weakness —
// and the check box "Warn me whenever I make a mistake", which is the
// setting WarnOnSemanticMistakes and is passed on to every reporter that
// asked to be notified. A three-state machine tells which view shows:
// 1 none yet, 2 help, 3 advice.
#pragma once

#include <QPointer>
#include <QSet>
#include <functional>

#include "help/ui/help_window.h"
#include "wizard/state_machine.h"

class QCheckBox;
class QTabWidget;

namespace vb::help {

class CHelp : public QWidget, public IHelpWindow {
    Q_OBJECT
public:
    // readWarn / storeWarn read and store the setting WarnOnSemanticMistakes.
    CHelp(UiTexts uiText, std::function<bool()> readWarn, std::function<void(bool)> storeWarn,
          QWidget* parent = nullptr);

    // Attaches to wizard and loads defaultTip (the advisor's default advice page).
    void Create(QWidget* wizard) override;
    void setDefaultTip(const QString& url) { m_defaultTip = url; }

    void display() override;
    void notifyMe(IKeepReporting& reporter) override;
    void Zap() override { hide(); }
    void Attach(QWidget* anchor, HelpPosition position) override;
    void showHelp(const QString& url) override;
    void showTip(const QString& url) override;
    void restoreDefaultTip(const QString& defaultTip) override;

    int state() const { return m_views.State(); }
    const QString& currentUrl() const { return m_helpUrl; }
    bool tipShown() const { return m_tipShown; }
    QTextBrowser* helpView() const { return m_helpView; }
    QTextBrowser* tipView() const { return m_tipView; }
    QTabWidget* tabs() const { return m_tabs; }
    QCheckBox* warnBox() const { return m_warn; }

private:
    void viewChanged(int state);
    void warnToggled(bool on);

    std::function<bool()> m_readWarn;
    std::function<void(bool)> m_storeWarn;
    QTabWidget* m_tabs;
    QTextBrowser* m_helpView;
    QTextBrowser* m_tipView;
    QCheckBox* m_warn;
    wizard::CStateMachine m_views;
    QSet<IKeepReporting*> m_reporters;
    QPointer<QWidget> m_anchor;
    HelpPosition m_position = HelpPosition::Free;
    QString m_helpUrl, m_tipUrl, m_defaultTip;
    bool m_tipShown = false;
};

}  // namespace vb::help
