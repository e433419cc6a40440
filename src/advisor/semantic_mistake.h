// The advisor's two protocols. A rule (ISemanticMistake) tests the text of a
// box; what happens when it is broken or kept is left to its two reporters
// (IReportSemanticMistake): isOk calls the normal reporter when the text
// passes, Report calls the error reporter. Reporters talk to the advice pane
// (AdviceWindow), which they reach through a weak pointer: a closed pane
// makes reporting silent. Rules share their reporters (shared_ptr); a rule
// always has two reporters (the null reporter stands for "none").
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vb::advisor {

class IReportSemanticMistake {
public:
    virtual ~IReportSemanticMistake() = default;
    virtual void Report(std::string_view text = {}) = 0;
    bool KeepReporting() const { return m_keepReporting; }
    void SetKeepReporting(bool keep) { m_keepReporting = keep; }

private:
    bool m_keepReporting = true;
};

using ReporterPtr = std::shared_ptr<IReportSemanticMistake>;

// The advice pane of a help window, as the reporters see it.
class AdviceWindow {
public:
    virtual ~AdviceWindow() = default;
    // Shows an advice page (a file URL) as the tip.
    virtual void showTip(const std::string& url) = 0;
    // Puts the default ("doing fine") page back.
    virtual void restoreDefaultTip(const std::string& url) = 0;
    // A reporter registers to have its KeepReporting follow the pane's
    // "Warn me whenever I make a mistake" box, and leaves when it dies.
    virtual void notifyMe(IReportSemanticMistake& reporter) = 0;
    virtual void forget(IReportSemanticMistake& reporter) = 0;
};

using WindowRef = std::weak_ptr<AdviceWindow>;

class ISemanticMistake {
public:
    ISemanticMistake(ReporterPtr errorReporter, ReporterPtr normalReporter)
        : m_error(std::move(errorReporter)), m_normal(std::move(normalReporter)) {}
    virtual ~ISemanticMistake() = default;

    // True when the text keeps the rule.
    virtual bool isOk(std::string_view text) = 0;
    virtual void Report() { m_error->Report(); }

    virtual const ReporterPtr& ErrorReporter() const { return m_error; }
    void SetErrorReporter(ReporterPtr reporter) { m_error = std::move(reporter); }
    const ReporterPtr& NormalReporter() const { return m_normal; }
    void SetNormalReporter(ReporterPtr reporter) { m_normal = std::move(reporter); }

protected:
    // The verdict, after telling the normal reporter when the text passes.
    bool Verdict(bool ok) {
        if (ok) m_normal->Report();
        return ok;
    }

private:
    ReporterPtr m_error;
    ReporterPtr m_normal;
};

using RulePtr = std::unique_ptr<ISemanticMistake>;

}  // namespace vb::advisor
