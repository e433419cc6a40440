// The advisor's configured rules and the boxes that use them. Make builds a
// rule whose error reporter shows the advice page of its text (the spelling
// rule writes its page at each report) and whose normal reporter is the null
// reporter for a non-zero flag, the shared "doing fine" reporter otherwise.
// WatchBox builds a box's composite: its own rule objects in the box's
// order, the "doing fine" reporter as the composite's normal reporter.
// The verb set and the spelling engine are shared by every rule made; the
// GReporter outlives them.
#pragma once

#include "advisor/action_verbs.h"
#include "advisor/g_reporter.h"
#include "advisor/rules.h"
#include "spelling/spell_engine.h"

#include <span>

namespace vb::advisor {

enum class AdvisorRule {
    ProfileTooLong,
    ProfileTooShort,
    DutiesTooLong,
    AchievementsTooLong,
    HonorsTooLong,
    ActivitiesTooLong,
    InternationalExposureTooLong,
    SkillHeadingTooLong,
    TooManySkillHeadings,
    NoActionVerbs,
    NoNumericStatements,
    PersonalPronouns,
    BulletCharacters,
    Misspellings,
};

// The boxes of the career wizard the advisor watches: step 5's profile and
// step 8's honours, activities and international exposure.
enum class WatchedBox { Profile, Honors, Activities, InternationalExposure };

// The advice body of a rule (10004 …; 10020 for the spelling report); its
// title is that number + 1000.
int AdviceText(AdvisorRule rule);
// A box's rules, in the order they are asked.
std::span<const AdvisorRule> RulesOf(WatchedBox box);

class GSemanticMistakes {
public:
    GSemanticMistakes(GReporter& reporters, const foundation::TextTable& texts,
                      std::shared_ptr<const WordSet> actionVerbs, std::shared_ptr<spelling::SpellEngine> engine);

    RulePtr Make(AdvisorRule rule, const WindowRef& window, int flag);
    std::unique_ptr<CMistakeComposite> WatchBox(WatchedBox box, const WindowRef& window);

    // The bare rule with the reporters given; used by Make and by tools that
    // only ask isOk.
    RulePtr MakeRule(AdvisorRule rule, const ReporterPtr& error, const ReporterPtr& normal) const;

private:
    GReporter& m_reporters;
    const foundation::TextTable& m_texts;
    std::shared_ptr<const WordSet> m_actionVerbs;
    std::shared_ptr<spelling::SpellEngine> m_engine;
};

}  // namespace vb::advisor
