// The search wizard's count updates: a tick or a range re-filters the kept
// hits and counts them again. A keyword search keeps at most 2000 hits
// however large the company database is, so a full set of 2000 hits with
// varied sectors, states and figures is the largest work a tick can cause.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <vector>

#include "company/search_hits.h"
#include "company/search_report.h"

namespace {

using namespace vb::company;

CSearchHits fullHitSet() {
    std::mt19937 random(7);
    std::vector<CSearchHit> hits(2000);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        hits[i].Mfn = static_cast<vb::isis::Mfn>(i + 1);
        hits[i].SectorCode = static_cast<int>(random() % 41);
        hits[i].StateCode = static_cast<int>(random() % 52);
        hits[i].Sales = static_cast<double>(random() % 5000);
        hits[i].Employees = static_cast<double>(random() % 100000);
        hits[i].Relevance = static_cast<int>(i);
    }
    CSearchHits set;
    set.Create(std::move(hits));
    return set;
}

void BM_TickASectorAndCount(benchmark::State& state) {
    CSearchHits hits = fullHitSet();
    std::vector<bool> sectors(40, true), states(51, true);
    std::size_t tick = 0;
    for (auto _ : state) {
        sectors[tick++ % sectors.size()].flip();
        const auto sectorCodes = TickedCodes(sectors);
        const auto stateCodes = TickedCodes(states);
        hits.FilterByStateAndSector(sectorCodes ? &*sectorCodes : nullptr, stateCodes ? &*stateCodes : nullptr);
        benchmark::DoNotOptimize(hits.StateAndSectorCount());
    }
}
BENCHMARK(BM_TickASectorAndCount);

void BM_RangeUpdateAndCount(benchmark::State& state) {
    CSearchHits hits = fullHitSet();
    std::int64_t to = 1000;
    for (auto _ : state) {
        to = to % 4000 + 17;
        hits.FilterBySalesAndEmployees(to, 10, 50000, 100, false, false);
        benchmark::DoNotOptimize(hits.SalesAndEmployeesCount());
    }
}
BENCHMARK(BM_RangeUpdateAndCount);

}  // namespace

BENCHMARK_MAIN();
