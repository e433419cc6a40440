// The advisor's per-keystroke cost on the profile box of step 5, with the
// installed en_US dictionary: the verb set and the dictionary are loaded
// once, outside the timed loops.
#include "advisor/advisor_engine.h"
#include "advisor/g_semantic_mistakes.h"
#include "advisor/spell_mistake.h"
#include "foundation/file_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>

namespace {

using namespace vb;

constexpr std::string_view kSentence =
    "Experienced project manager with a record of delivering complex software on time and within budget. "
    "Skilled in leading teams, negotiating with suppliers and improving processes across departments. ";
constexpr std::array<std::string_view, 10> kMisspelled = {"recieved", "managment", "acheived", "experiance",
                                                          "responsable", "sucessful", "comittee", "enviroment",
                                                          "profesional", "oportunity"};

// A profile of about `size` characters holding the ten misspelled words,
// each at the start of a sentence, so cutting the end never drops one.
std::string Profile(std::size_t size) {
    std::string text;
    for (std::size_t word = 0; word < kMisspelled.size() || text.size() < size; ++word) {
        if (word < kMisspelled.size()) text += std::string(kMisspelled[word]) + " ";
        text += kSentence;
    }
    text.resize(std::max(size, text.rfind(kMisspelled.back()) + kMisspelled.back().size()));
    return text;
}

// A profile short enough to keep the length rule (about 450 characters),
// with the same ten misspelled words.
std::string ShortProfile() {
    std::string text;
    for (std::string_view word : kMisspelled) text += std::string(word) + " and led the team of engineers. ";
    return text;
}

// The help window's advice tab, minus the window.
class SilentPane final : public advisor::AdviceWindow {
public:
    void showTip(const std::string&) override {}
    void restoreDefaultTip(const std::string&) override {}
    void notifyMe(advisor::IReportSemanticMistake&) override {}
    void forget(advisor::IReportSemanticMistake&) override {}
};

// Everything a run of the program makes once.
struct Advisor {
    Advisor()
        : texts(foundation::StringTable::FromResource().value()),
          helpFolder(foundation::GFileSystem::TempFolder() / ("vb_advisor_bench_" + std::to_string(::getpid()))),
          catalog(texts, helpFolder / "lex"),
          engine(advisor::OpenAdvisorEngine(catalog)),
          pane(std::make_shared<SilentPane>()),
          reporters(texts, helpFolder),
          mistakes(reporters, texts, advisor::LoadActionVerbs(), engine) {
        if (!engine->IsOpen()) {
            std::cerr << "advisor_bench: the en_US dictionary is not installed\n";
            std::exit(1);
        }
    }
    ~Advisor() {
        std::error_code error;
        std::filesystem::remove_all(helpFolder, error);
    }

    foundation::StringTable texts;
    std::filesystem::path helpFolder;
    spelling::LexiconCatalog catalog;
    std::shared_ptr<spelling::SpellEngine> engine;
    std::shared_ptr<SilentPane> pane;
    advisor::GReporter reporters;
    advisor::GSemanticMistakes mistakes;
};

Advisor& Shared() {
    static Advisor advisor;
    return advisor;
}

// The rules of the profile box, each on its own (spelling last).
std::vector<advisor::RulePtr> StepFiveRules() {
    const auto& none = Shared().reporters.NullReporter();
    std::vector<advisor::RulePtr> rules;
    for (advisor::AdvisorRule kind : advisor::RulesOf(advisor::WatchedBox::Profile)) {
        rules.push_back(Shared().mistakes.MakeRule(kind, none, none));
    }
    return rules;
}

// What the wizard does on a change of the box: check, and report when broken.
void Keystroke(advisor::CMistakeComposite& box, const std::string& text) {
    if (!box.isOk(text)) box.Report();
}

// The full composite of step 5 on a 2,000-character profile: the length rule
// is broken, so the check stops there and reports it.
void BM_Step5Composite2000(benchmark::State& state) {
    auto box = Shared().mistakes.WatchBox(advisor::WatchedBox::Profile, Shared().pane);
    std::string text = Profile(2000);
    for (auto _ : state) Keystroke(*box, text);
}
BENCHMARK(BM_Step5Composite2000)->Unit(benchmark::kMicrosecond);

// Every rule of step 5 on the same 2,000-character profile, as if none
// stopped the check: length, pronouns, bullets, and the spelling rule with
// its report text (10 words, suggestions included).
void BM_Step5EveryRule2000(benchmark::State& state) {
    std::vector<advisor::RulePtr> rules = StepFiveRules();
    auto& spelling = dynamic_cast<advisor::CSpellMistake&>(*rules.back());
    std::string text = Profile(2000);
    for (auto _ : state) {
        for (auto& rule : rules) benchmark::DoNotOptimize(rule->isOk(text));
        benchmark::DoNotOptimize(spelling.ReportText());
    }
    state.counters["misspelled"] = static_cast<double>(spelling.Misspelled().size());
}
BENCHMARK(BM_Step5EveryRule2000)->Unit(benchmark::kMicrosecond);

// The composite on a profile short enough to reach the spelling rule, which
// fails and reports (the page is rewritten only when the report changes).
void BM_Step5CompositeToSpelling(benchmark::State& state) {
    auto box = Shared().mistakes.WatchBox(advisor::WatchedBox::Profile, Shared().pane);
    std::string text = ShortProfile();
    for (auto _ : state) Keystroke(*box, text);
}
BENCHMARK(BM_Step5CompositeToSpelling)->Unit(benchmark::kMicrosecond);

// Typing: each check sees the profile grown by one more character, so the
// trimmed text differs every time (no cached answer of the bullet rule).
void BM_Step5TypingEveryRule(benchmark::State& state) {
    std::vector<advisor::RulePtr> rules = StepFiveRules();
    auto& spelling = dynamic_cast<advisor::CSpellMistake&>(*rules.back());
    std::string base = Profile(2000);
    std::string text = base;
    for (auto _ : state) {
        text += text.size() % 7 == 0 ? ' ' : 'x';
        if (text.size() > base.size() + 60) text = base;
        for (auto& rule : rules) benchmark::DoNotOptimize(rule->isOk(text));
        benchmark::DoNotOptimize(spelling.ReportText());
    }
}
BENCHMARK(BM_Step5TypingEveryRule)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
