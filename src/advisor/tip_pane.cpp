#include "advisor/tip_pane.h"

#include "foundation/utf8.h"

#include <cstdint>
#include <variant>

namespace vb::advisor {

namespace {
constexpr std::string_view kConfSection = "Conf";
}

TipPane::TipPane(TipView& view, foundation::Settings& settings) : m_view(&view), m_settings(settings) {}

// Reporters that outlive the pane keep their last KeepReporting and find it gone.
TipPane::~TipPane() = default;

void TipPane::showTip(const std::string& url) {
    if (url == m_tipUrl) return;
    m_tipUrl = url;
    m_tipShown = true;
    if (!m_view) return;
    m_view->ShowTipPage(url);
    m_view->Beep();
}

// The pane remembers the default page as what it shows, so the same advice
// coming back after a "doing fine" is shown (and beeps) again.
void TipPane::restoreDefaultTip(const std::string& url) {
    if (!m_tipShown || foundation::EqualsNoCase(m_tipUrl, url)) return;
    m_tipUrl = url;
    if (m_view) m_view->ShowDefaultPage(url);
}

void TipPane::notifyMe(IReportSemanticMistake& reporter) {
    m_reporters.insert(&reporter);
    reporter.SetKeepReporting(Warn());
}

void TipPane::forget(IReportSemanticMistake& reporter) { m_reporters.erase(&reporter); }

bool TipPane::Warn() const {
    std::optional<foundation::SettingValue> value = m_settings.Read(kConfSection, kWarnSetting);
    if (!value || !std::holds_alternative<std::int32_t>(*value)) return true;
    std::int32_t number = std::get<std::int32_t>(*value);
    return number == -1 || number != 0;
}

void TipPane::SetWarn(bool warn) {
    m_settings.CreateSection(kConfSection);
    m_settings.Write(kConfSection, kWarnSetting, std::int32_t{warn ? 1 : 0});
    for (IReportSemanticMistake* reporter : m_reporters) reporter->SetKeepReporting(warn);
}

}  // namespace vb::advisor
