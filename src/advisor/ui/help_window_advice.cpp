#include "advisor/ui/help_window_advice.h"

#include "help/ui/tabbed_help.h"

#include <QObject>
#include <QPointer>

#include <set>

namespace vb::advisor::ui {

namespace {

// The pane the reporters talk to. The help window knows it as one reporter
// to keep informed and it passes the "warn me" state on to the real ones.
class HelpWindowAdvice final : public AdviceWindow, public help::IKeepReporting {
public:
    explicit HelpWindowAdvice(help::CHelp& help) : m_help(&help) {}

    void showTip(const std::string& url) override {
        if (m_help) m_help->showTip(QString::fromStdString(url));
    }
    void restoreDefaultTip(const std::string& url) override {
        if (m_help) m_help->restoreDefaultTip(QString::fromStdString(url));
    }
    void notifyMe(IReportSemanticMistake& reporter) override {
        m_reporters.insert(&reporter);
        reporter.SetKeepReporting(m_keepReporting);
    }
    void forget(IReportSemanticMistake& reporter) override { m_reporters.erase(&reporter); }

    void setKeepReporting(bool on) override {
        m_keepReporting = on;
        for (IReportSemanticMistake* reporter : m_reporters) reporter->SetKeepReporting(on);
    }

private:
    QPointer<help::CHelp> m_help;
    std::set<IReportSemanticMistake*> m_reporters;
    bool m_keepReporting = true;
};

// Keeps the pane alive exactly as long as the help window (its parent):
// the window holds a plain pointer to the pane.
class PaneHolder final : public QObject {
public:
    PaneHolder(std::shared_ptr<HelpWindowAdvice> pane, QObject* parent) : QObject(parent), m_pane(std::move(pane)) {}

private:
    std::shared_ptr<HelpWindowAdvice> m_pane;
};

}  // namespace

std::shared_ptr<AdviceWindow> ConnectAdvice(help::CHelp& help, GReporter& reporters) {
    auto pane = std::make_shared<HelpWindowAdvice>(help);
    new PaneHolder(pane, &help);
    help.setDefaultTip(QString::fromStdString(reporters.DoingFinePage().url));
    help.notifyMe(*pane);
    return pane;
}

}  // namespace vb::advisor::ui
