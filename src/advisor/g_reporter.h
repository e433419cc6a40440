// The reporters and pages the advisor makes once per run: the advice pages
// (through AdvicePages), the "doing fine" page (10003, written on first
// request and kept), the shared "doing fine" reporter and the shared null
// reporter. The application makes one GReporter and keeps it for the run;
// it outlives every rule made with it.
#pragma once

#include "advisor/advice_pages.h"
#include "advisor/semantic_mistake.h"

#include <optional>

namespace vb::advisor {

class CHelpNormalReporter;

class GReporter {
public:
    // texts outlives the object.
    GReporter(const foundation::TextTable& texts, std::filesystem::path helpFolder);

    const AdvicePages& Pages() const { return m_pages; }
    // A new advice page for body n (text is the body of the spelling report).
    AdvicePageFile AdvicePage(int n, std::string_view text = {}) const { return m_pages.Write(n, text); }
    const AdvicePageFile& DoingFinePage();
    // The shared "doing fine" reporter, made on first request with that
    // pane; once its pane has closed, the next request binds it to the
    // pane of the asking wizard.
    ReporterPtr DoingFineReporter(const WindowRef& window);
    const ReporterPtr& NullReporter() const { return m_null; }

private:
    AdvicePages m_pages;
    std::optional<AdvicePageFile> m_doingFinePage;
    std::shared_ptr<CHelpNormalReporter> m_doingFine;
    ReporterPtr m_null;
};

}  // namespace vb::advisor
