#include "advisor/g_reporter.h"

#include "advisor/reporters.h"

namespace vb::advisor {

GReporter::GReporter(const foundation::TextTable& texts, std::filesystem::path helpFolder)
    : m_pages(texts, std::move(helpFolder)), m_null(std::make_shared<CNullReport>()) {}

const AdvicePageFile& GReporter::DoingFinePage() {
    if (!m_doingFinePage) m_doingFinePage = m_pages.Write(kTextDoingFine);
    return *m_doingFinePage;
}

ReporterPtr GReporter::DoingFineReporter(const WindowRef& window) {
    if (!m_doingFine) {
        m_doingFine = std::make_shared<CHelpNormalReporter>(window, DoingFinePage());
    } else if (m_doingFine->Window().expired()) {
        m_doingFine->Rebind(window);
    }
    return m_doingFine;
}

}  // namespace vb::advisor
