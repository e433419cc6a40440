// The advice side of a help window without its widgets: which tip page is
// shown, whether a tip was shown at all, the "Warn me whenever I make a
// mistake" setting (WarnOnSemanticMistakes in "Conf", on by default) and the
// reporters that follow it. A TipView (the advice tab) does the showing.
// The view outlives the pane or detaches itself first.
#pragma once

#include "advisor/semantic_mistake.h"
#include "foundation/settings.h"

#include <set>
#include <string>

namespace vb::advisor {

inline constexpr std::string_view kWarnSetting = "WarnOnSemanticMistakes";

class TipView {
public:
    virtual ~TipView() = default;
    // Loads an advice page and brings the advice tab forward.
    virtual void ShowTipPage(const std::string& url) = 0;
    // Loads the default page into the advice view; the help tab comes forward.
    virtual void ShowDefaultPage(const std::string& url) = 0;
    virtual void Beep() = 0;
};

class TipPane final : public AdviceWindow {
public:
    TipPane(TipView& view, foundation::Settings& settings);
    ~TipPane() override;

    // A page other than the last tip shown is loaded, with a beep.
    void showTip(const std::string& url) override;
    // Only after a tip was shown, and only when the pane is not on url already.
    void restoreDefaultTip(const std::string& url) override;
    void notifyMe(IReportSemanticMistake& reporter) override;
    void forget(IReportSemanticMistake& reporter) override;

    bool Warn() const;
    // Stores the setting and passes it to every registered reporter.
    void SetWarn(bool warn);
    // The view has gone: nothing is shown from now on.
    void Detach() { m_view = nullptr; }

    const std::string& TipUrl() const { return m_tipUrl; }
    bool TipShown() const { return m_tipShown; }

private:
    TipView* m_view;
    foundation::Settings& m_settings;
    std::set<IReportSemanticMistake*> m_reporters;
    std::string m_tipUrl;
    bool m_tipShown = false;
};

}  // namespace vb::advisor
