// CareerAdvisor: the résumé advisor of a run, attached to every career wizard
// the run opens. It loads the advice reporters, the action-verb set and the
// spelling engine once; each wizard's help window gets the advice tab, and
// the wizard's watched boxes (the profile, honours, activities and
// international exposure) get their rules through the boxes' rule hook, so
// the rules see the text as typed. The advisor outlives the wizards; each
// box owns the rules and the advisor object made for it.
#pragma once

#include <QPointer>
#include <filesystem>
#include <memory>

#include "advisor/g_reporter.h"
#include "advisor/g_semantic_mistakes.h"
#include "foundation/text_table.h"
#include "help/ui/tabbed_help.h"
#include "spelling/lexicon_catalog.h"

namespace vb::career::ui {
class CPersonalInfoController;
}

namespace vb::app {
class AppSettings;
}

namespace vb::app::ui {

class CareerAdvisor {
public:
    // helpFolder receives the advice pages; settings holds "Warn me whenever
    // I make a mistake"; both outlive the advisor.
    CareerAdvisor(const foundation::TextTable& texts, const std::filesystem::path& helpFolder,
                  const spelling::LexiconCatalog& lexicons, AppSettings& settings);

    // Sets the controller's help-window and box hooks; call before Create.
    void Attach(career::ui::CPersonalInfoController& controller);

private:
    AppSettings& m_settings;
    advisor::GReporter m_reporters;
    advisor::GSemanticMistakes m_mistakes;
    // The help window of the open wizard and its advice pane.
    QPointer<help::CHelp> m_help;
    advisor::WindowRef m_pane;
};

}  // namespace vb::app::ui
