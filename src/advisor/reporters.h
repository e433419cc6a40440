// The reporters of the advisor's rules. CHelpReporter shows a fixed advice
// page, CHelpNormalReporter puts back the "doing fine" page, and
// CDynamicHelpReporter writes a new page from the text it is given each
// time (the spelling report). CNullReport does nothing. Every reporter but
// the null one registers with its advice pane when made and leaves it when
// destroyed; the fixed-page reporters delete their page file when
// destroyed, the dynamic one its last page. Errors of the pane and of file
// deletion are ignored.
#pragma once

#include "advisor/advice_pages.h"
#include "advisor/semantic_mistake.h"

namespace vb::advisor {

class CNullReport final : public IReportSemanticMistake {
public:
    void Report(std::string_view = {}) override {}
};

// Registration with the pane, shared by the reporters that have one.
class PaneReporter : public IReportSemanticMistake {
public:
    explicit PaneReporter(WindowRef window);
    ~PaneReporter() override;
    PaneReporter(const PaneReporter&) = delete;
    PaneReporter& operator=(const PaneReporter&) = delete;

    const WindowRef& Window() const { return m_window; }
    // Moves the registration to another pane.
    void Rebind(WindowRef window);

private:
    WindowRef m_window;
};

class CHelpReporter final : public PaneReporter {
public:
    CHelpReporter(WindowRef window, AdvicePageFile page);
    ~CHelpReporter() override;
    void Report(std::string_view = {}) override;
    const AdvicePageFile& Page() const { return m_page; }

private:
    AdvicePageFile m_page;
};

class CHelpNormalReporter final : public PaneReporter {
public:
    CHelpNormalReporter(WindowRef window, AdvicePageFile page);
    ~CHelpNormalReporter() override;
    void Report(std::string_view = {}) override;
    const AdvicePageFile& Page() const { return m_page; }

private:
    AdvicePageFile m_page;
};

class CDynamicHelpReporter final : public PaneReporter {
public:
    // pages outlives the reporter.
    CDynamicHelpReporter(WindowRef window, const AdvicePages& pages, int textNumber);
    ~CDynamicHelpReporter() override;
    void Report(std::string_view text = {}) override;
    const AdvicePageFile& LastPage() const { return m_page; }

private:
    const AdvicePages& m_pages;
    int m_textNumber;
    AdvicePageFile m_page;
    std::string m_text;  // the report m_page holds
};

}  // namespace vb::advisor
