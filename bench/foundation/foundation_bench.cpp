// Sorting and pattern search of string lists, the two operations whose cost
// grows with list length (occurrence lists, recent and package names).
#include "foundation/cstring_list.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

vb::foundation::CStringList JobOccurrences(std::size_t count) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> year(1970, 2025);
    vb::foundation::CStringList list;
    for (std::size_t i = 0; i < count; ++i)
        list.AddTail("^aTitle " + std::to_string(random()) + "^bEmployer^e" + std::to_string(year(random)) + "^f" +
                     std::to_string(year(random)));
    return list;
}

void SortBySubField(benchmark::State& state) {
    const auto original = JobOccurrences(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto list = original;
        list.SortBySubField('f');
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SortBySubField)->Range(16, 16384)->Complexity();

// A pattern no item matches: every item is tried.
void FindWithWildcards(benchmark::State& state) {
    const auto list = JobOccurrences(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(list.Find("^aTitle *^e19[!0-9]#*"));
}
BENCHMARK(FindWithWildcards)->Range(16, 16384);

}  // namespace

BENCHMARK_MAIN();
