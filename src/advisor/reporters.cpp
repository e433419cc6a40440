#include "advisor/reporters.h"

namespace vb::advisor {

PaneReporter::PaneReporter(WindowRef window) : m_window(std::move(window)) {
    if (auto pane = m_window.lock()) pane->notifyMe(*this);
}

PaneReporter::~PaneReporter() {
    if (auto pane = m_window.lock()) pane->forget(*this);
}

void PaneReporter::Rebind(WindowRef window) {
    if (auto pane = m_window.lock()) pane->forget(*this);
    m_window = std::move(window);
    if (auto pane = m_window.lock()) pane->notifyMe(*this);
}

CHelpReporter::CHelpReporter(WindowRef window, AdvicePageFile page)
    : PaneReporter(std::move(window)), m_page(std::move(page)) {}

CHelpReporter::~CHelpReporter() { DeletePage(m_page); }

void CHelpReporter::Report(std::string_view) {
    if (!KeepReporting() || m_page.url.empty()) return;
    if (auto pane = Window().lock()) pane->showTip(m_page.url);
}

CHelpNormalReporter::CHelpNormalReporter(WindowRef window, AdvicePageFile page)
    : PaneReporter(std::move(window)), m_page(std::move(page)) {}

CHelpNormalReporter::~CHelpNormalReporter() { DeletePage(m_page); }

void CHelpNormalReporter::Report(std::string_view) {
    if (!KeepReporting() || m_page.url.empty()) return;
    if (auto pane = Window().lock()) pane->restoreDefaultTip(m_page.url);
}

CDynamicHelpReporter::CDynamicHelpReporter(WindowRef window, const AdvicePages& pages, int textNumber)
    : PaneReporter(std::move(window)), m_pages(pages), m_textNumber(textNumber) {}

CDynamicHelpReporter::~CDynamicHelpReporter() { DeletePage(m_page); }

// The same report again keeps its page, so the pane sees the tip it already
// shows and does not beep a second time.
void CDynamicHelpReporter::Report(std::string_view text) {
    if (!KeepReporting()) {
        DeletePage(m_page);
        m_page = {};
        return;
    }
    if (m_page.url.empty() || text != m_text) {
        DeletePage(m_page);
        m_page = m_pages.Write(m_textNumber, text);
        m_text = text;
    }
    if (m_page.url.empty()) return;
    if (auto pane = Window().lock()) pane->showTip(m_page.url);
}

}  // namespace vb::advisor
