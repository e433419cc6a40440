// Composing a résumé and its cover letter from a prepared career record:
// cold (both memos empty, the design's formats compiled once per run) and
// from the document memo (the user clicking back to a theme).
#include <benchmark/benchmark.h>

#include "career/g_personal_info.h"
#include "career_fixtures.h"
#include "compose/composer.h"

namespace {

using namespace vb;

struct Setup {
    Setup() {
        settings.CreateSection("Conf");
        composer = std::make_unique<compose::ThemeComposer>(
            compose::ComposerServices{settings, clock, dates, *texts, designs, sheets, nullptr});
        isis::Record prepared = compose::testing::OrdinaryCareer();
        career::GPersonalInfo::PrepareForComposition(prepared, settings, clock, *texts);
        (void)composer->Create(std::move(prepared), {}, compose::PackageKind::OneCompany, compose::kOrdinarySituation);
    }
    foundation::MemorySettings settings;
    foundation::FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(12),
                                                             std::chrono::day(13)}};
    foundation::EnglishDateFormatter dates;
    Result<foundation::StringTable> texts = foundation::StringTable::FromResource();
    compose::BuiltinDesigns designs;
    compose::CStyleSheets sheets = compose::CStyleSheets::Builtin();
    std::unique_ptr<compose::ThemeComposer> composer;
};

void composePair(compose::ThemeComposer& composer, const compose::CTheme& theme) {
    auto cover = composer.GetCover(theme);
    auto resume = composer.getResume(theme);
    benchmark::DoNotOptimize(cover);
    benchmark::DoNotOptimize(resume);
}

void BM_ResumeAndCoverCold(benchmark::State& state) {
    Setup setup;
    const compose::CTheme* theme =
        setup.composer->FindTheme("Professional basic with margin dates 1", compose::Orientation::Chronological, "Atlantic");
    composePair(*setup.composer, *theme);  // the formats are compiled once per run
    for (auto _ : state) {
        setup.composer->zapMemo();
        composePair(*setup.composer, *theme);
    }
}
BENCHMARK(BM_ResumeAndCoverCold)->Unit(benchmark::kMillisecond);

void BM_ResumeAndCoverFromMemo(benchmark::State& state) {
    Setup setup;
    const compose::CTheme* theme =
        setup.composer->FindTheme("Professional basic with margin dates 1", compose::Orientation::Chronological, "Atlantic");
    composePair(*setup.composer, *theme);
    for (auto _ : state) composePair(*setup.composer, *theme);
}
BENCHMARK(BM_ResumeAndCoverFromMemo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
