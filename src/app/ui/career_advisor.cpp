#include "app/ui/career_advisor.h"

#include <QPlainTextEdit>

#include "advisor/action_verbs.h"
#include "advisor/ui/box_advisor.h"
#include "advisor/ui/help_window_advice.h"
#include "app/app_settings.h"
#include "career/ui/personal_info_controller.h"
#include "career/ui/restricted_input.h"
#include "spelling/hunspell_engine.h"

namespace vb::app::ui {
namespace {

constexpr const char* kWarnSetting = "WarnOnSemanticMistakes";

// The spelling rule's engine: the default language's dictionary, or none
// (the rule then passes every text) when it is not installed.
std::shared_ptr<spelling::SpellEngine> openSpellEngine(const spelling::LexiconCatalog& lexicons) {
    const spelling::Language* language = lexicons.FindByName(spelling::kDefaultLanguage);
    const auto dictionary = language ? lexicons.DictionaryFor(*language) : std::nullopt;
    if (!dictionary) return nullptr;
    auto engine = std::make_shared<spelling::HunspellEngine>();
    if (!engine->Open(*dictionary, lexicons.UserDictionary())) return nullptr;
    return engine;
}

advisor::WatchedBox advisorBox(career::ui::WatchedBox box) {
    switch (box) {
        case career::ui::WatchedBox::Profile: return advisor::WatchedBox::Profile;
        case career::ui::WatchedBox::Honors: return advisor::WatchedBox::Honors;
        case career::ui::WatchedBox::Activities: return advisor::WatchedBox::Activities;
        case career::ui::WatchedBox::InternationalExposure: return advisor::WatchedBox::InternationalExposure;
    }
    return advisor::WatchedBox::Profile;
}

}  // namespace

CareerAdvisor::CareerAdvisor(const foundation::TextTable& texts, const std::filesystem::path& helpFolder,
                             const spelling::LexiconCatalog& lexicons, AppSettings& settings)
    : m_settings(settings),
      m_reporters(texts, helpFolder),
      m_mistakes(m_reporters, texts, advisor::LoadActionVerbs(), openSpellEngine(lexicons)) {}

void CareerAdvisor::Attach(career::ui::CPersonalInfoController& controller) {
    controller.ReadWarnSetting = [this] { return m_settings.Flag(kWarnSetting); };
    controller.StoreWarnSetting = [this](bool on) { m_settings.SetFlag(kWarnSetting, on); };
    controller.ConnectAdvice = [this](help::CHelp& help) {
        m_help = &help;
        m_pane = advisor::ui::ConnectAdvice(help, m_reporters);
    };
    controller.WatchBox = [this](career::ui::WatchedBox which, QPlainTextEdit& box) {
        career::ui::CVRestrictedBox* restricted = career::ui::CVRestrictedBox::Of(box);
        if (!restricted) return;
        QPointer<advisor::ui::BoxAdvisor> watcher =
            new advisor::ui::BoxAdvisor(box, m_mistakes.WatchBox(advisorBox(which), m_pane), m_help.data());
        restricted->setRule([watcher](const QString& textAsTyped) {
            if (watcher) watcher->Check(textAsTyped);
        });
    };
}

}  // namespace vb::app::ui
