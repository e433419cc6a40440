// Composing a résumé and its cover letter from a prepared career record:
// cold (both memos empty, the design's formats compiled once per run) and
// from the document memo (the user clicking back to a theme).
#include <benchmark/benchmark.h>

#include "sample_composer.h"

namespace {

using namespace vb;

using Setup = compose::bench::SampleComposer;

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
