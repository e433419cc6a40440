// How long the career pipeline takes on a large but realistic record:
// preparing the copy for composition, building the whole report (format and
// design-spec driver), and parsing names and addresses as the wizard does on
// every page change.
#include "career/address_parser.h"
#include "career/career_report.h"
#include "career/g_personal_info.h"
#include "career/name_parser.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace vb::career;

vb::isis::Record largeRecord(int jobs) {
    vb::isis::Record record(1);
    record.add(10, "^dDr.^nAnn Marie^aBell^sJr.");
    record.add(104, "t");
    for (int i = 0; i < jobs; ++i) {
        const auto year = std::to_string(1980 + i);
        record.add(52, "^aHeading " + std::to_string(i % 5) + "^jTitle^cCompany^eDuties line one\r\nline two^b" + year +
                           "^f" + year + "^qAchievement one^rAchievement two^sAchievement three");
        record.add(43, "^aHeading " + std::to_string(i % 3) + "^cPlace^nDuties^b" + year + "^e" + year + "^qWon");
        record.add(63, "^aMeeting^lCity^d" + year + "^pSpeaker");
        record.add(66, "Activity " + year);
    }
    return record;
}

void BM_PrepareForComposition(benchmark::State& state) {
    const auto record = largeRecord(static_cast<int>(state.range(0)));
    vb::foundation::MemorySettings settings;
    const vb::foundation::FixedClock clock(std::chrono::year{2026} / std::chrono::December / 12);
    const auto texts = *vb::foundation::StringTable::FromResource();
    for (auto _ : state) {
        auto copy = record;
        GPersonalInfo::PrepareForComposition(copy, settings, clock, texts);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PrepareForComposition)->Arg(10)->Arg(40);

void BM_CareerReport(benchmark::State& state) {
    const auto record = largeRecord(static_cast<int>(state.range(0)));
    vb::foundation::MemorySettings settings;
    const vb::foundation::FixedClock clock(std::chrono::year{2026} / std::chrono::December / 12);
    const auto texts = *vb::foundation::StringTable::FromResource();
    const CareerReport report(settings, clock, texts);
    for (auto _ : state) {
        auto rtf = report.Build(record);
        if (!rtf) state.SkipWithError(rtf.message().c_str());
        benchmark::DoNotOptimize(rtf);
    }
}
BENCHMARK(BM_CareerReport)->Arg(10)->Arg(40);

void BM_ParseNameAndAddress(benchmark::State& state) {
    for (auto _ : state) {
        CNameParser name;
        name.Parse("Dr. Ann Marie de la Bell Jr.");
        CAddressParser address;
        address.Parse("Suite 4\r\n12 Oak St\r\nTempe, AZ 85281\r\nUnited States");
        benchmark::DoNotOptimize(name.Surname());
        benchmark::DoNotOptimize(address.ZIP_Code());
    }
}
BENCHMARK(BM_ParseNameAndAddress);

}  // namespace

BENCHMARK_MAIN();
