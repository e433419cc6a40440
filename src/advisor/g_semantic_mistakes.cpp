#include "advisor/g_semantic_mistakes.h"

#include "advisor/reporters.h"
#include "advisor/spell_mistake.h"

#include <array>

namespace vb::advisor {

namespace {

using R = AdvisorRule;

constexpr std::array<R, 4> kProfileRules = {R::ProfileTooLong, R::PersonalPronouns, R::BulletCharacters, R::Misspellings};
constexpr std::array<R, 4> kHonorsRules = {R::HonorsTooLong, R::PersonalPronouns, R::BulletCharacters, R::Misspellings};
constexpr std::array<R, 4> kActivitiesRules = {R::ActivitiesTooLong, R::PersonalPronouns, R::BulletCharacters,
                                               R::Misspellings};
constexpr std::array<R, 4> kInternationalRules = {R::InternationalExposureTooLong, R::PersonalPronouns,
                                                  R::BulletCharacters, R::Misspellings};

}  // namespace

int AdviceText(AdvisorRule rule) {
    switch (rule) {
        case R::ProfileTooLong: return 10004;
        case R::ProfileTooShort: return 10005;
        case R::DutiesTooLong: return 10006;
        case R::AchievementsTooLong: return 10007;
        case R::HonorsTooLong: return 10028;
        case R::ActivitiesTooLong: return 10029;
        case R::InternationalExposureTooLong: return 10030;
        case R::SkillHeadingTooLong: return 10026;
        case R::TooManySkillHeadings: return 10025;
        case R::NoActionVerbs: return 10021;
        case R::NoNumericStatements: return 10022;
        case R::PersonalPronouns: return 10023;
        case R::BulletCharacters: return 10024;
        case R::Misspellings: return kTextSpellingReport;
    }
    return 0;
}

std::span<const AdvisorRule> RulesOf(WatchedBox box) {
    switch (box) {
        case WatchedBox::Profile: return kProfileRules;
        case WatchedBox::Honors: return kHonorsRules;
        case WatchedBox::Activities: return kActivitiesRules;
        case WatchedBox::InternationalExposure: return kInternationalRules;
    }
    return {};
}

GSemanticMistakes::GSemanticMistakes(GReporter& reporters, const foundation::TextTable& texts,
                                     std::shared_ptr<const WordSet> actionVerbs,
                                     std::shared_ptr<spelling::SpellEngine> engine)
    : m_reporters(reporters), m_texts(texts), m_actionVerbs(std::move(actionVerbs)), m_engine(std::move(engine)) {}

RulePtr GSemanticMistakes::MakeRule(AdvisorRule rule, const ReporterPtr& error, const ReporterPtr& normal) const {
    switch (rule) {
        case R::ProfileTooLong: return std::make_unique<CLongText>(error, normal, 630);
        case R::ProfileTooShort: return std::make_unique<CShortText>(error, normal, 100);
        case R::DutiesTooLong: return std::make_unique<CLongText>(error, normal, 100);
        case R::AchievementsTooLong: return std::make_unique<CLongText>(error, normal, 125);
        case R::HonorsTooLong:
        case R::ActivitiesTooLong:
        case R::InternationalExposureTooLong: return std::make_unique<CLongText>(error, normal, 200);
        case R::SkillHeadingTooLong: return std::make_unique<CLongText>(error, normal, 90);
        case R::TooManySkillHeadings: return std::make_unique<CTooManyLines>(error, normal, 1);
        case R::NoActionVerbs: return std::make_unique<CLacksWords>(error, normal, m_actionVerbs);
        case R::NoNumericStatements: return std::make_unique<CLackOfNumericStatements>(error, normal);
        case R::PersonalPronouns: return std::make_unique<CPronounMistake>(error, normal);
        case R::BulletCharacters: return std::make_unique<CBulletMistake>(error, normal);
        case R::Misspellings: return std::make_unique<CSpellMistake>(error, normal, m_engine, m_texts);
    }
    return std::make_unique<CNullSemanticMistake>();
}

RulePtr GSemanticMistakes::Make(AdvisorRule rule, const WindowRef& window, int flag) {
    ReporterPtr error;
    if (rule == R::Misspellings) {
        error = std::make_shared<CDynamicHelpReporter>(window, m_reporters.Pages(), kTextSpellingReport);
    } else {
        error = std::make_shared<CHelpReporter>(window, m_reporters.AdvicePage(AdviceText(rule)));
    }
    ReporterPtr normal = flag != 0 ? m_reporters.NullReporter() : m_reporters.DoingFineReporter(window);
    return MakeRule(rule, error, normal);
}

std::unique_ptr<CMistakeComposite> GSemanticMistakes::WatchBox(WatchedBox box, const WindowRef& window) {
    auto composite = std::make_unique<CMistakeComposite>(m_reporters.DoingFineReporter(window));
    for (AdvisorRule rule : RulesOf(box)) composite->Add(Make(rule, window, 1));
    return composite;
}

}  // namespace vb::advisor
