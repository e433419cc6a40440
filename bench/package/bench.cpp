// A presentation package of 2,000 companies of the sample company database
// (every company it holds): opening it (package database, index, both
// documents, the name check of every target against the company database),
// saving it (the whole crash-safe rewrite: master file, inverted file, two
// documents, commit), and merging one company into the cover letter (reading
// the company, its state and contact lookups, the salutation, the merge).
//
// Usage: package_bench [benchmark flags]; VB_BENCH_DIR (default
// /tmp/vb_package_bench) holds the package folder.
#include <benchmark/benchmark.h>

#include "package/dispatch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace vb;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "package_bench: %s\n", message.c_str());
    std::exit(1);
}

struct Fixture {
    fs::path folder;
    company::CCompanyDb companies;
    foundation::StringTable texts = *foundation::StringTable::FromResource();
    foundation::SystemClock clock;
    foundation::EnglishDateFormatter dates;
    std::unique_ptr<package::PackageStore> store;
    std::unique_ptr<package::CDispatch> dispatch;

    Fixture() {
        const char* dir = std::getenv("VB_BENCH_DIR");
        folder = fs::path(dir && *dir ? dir : "/tmp/vb_package_bench") / "d";
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (const Status opened = companies.Create(VB_SAMPLE_COMPANY_DB, company::kOrderName, nullptr, [](int) { return 1; });
            !opened)
            fail(opened.message());
        store = std::make_unique<package::PackageStore>(folder);
        dispatch = std::make_unique<package::CDispatch>(package::DispatchServices{*store, companies, texts, clock, dates});
        package::PackageData data;
        data.name = "Two thousand";
        data.kind = package::kDatabaseCompanies;
        // A composed résumé and letter are 10–40 KB of RTF.
        data.resume = "{\\rtf1\\ansi " + std::string(30000, 'r') + "}";
        data.cover = "{\\rtf1\\ansi [@greeting]\\par [@contact_name]\\par Human Resources Manager\\par [@company_name]\\par "
                     "[@company_address]\\par " + std::string(12000, 'c') + " [@company_name].\\par}";
        for (isis::Mfn mfn = 1; mfn <= 2000 && mfn <= companies.Store()->companyCount(); ++mfn)
            data.targets.push_back({mfn, companies.MapMfnToName(mfn)});
        if (data.targets.size() != 2000) fail("the sample company database has fewer than 2,000 companies");
        if (const Status created = dispatch->CreateDispatch(std::move(data)); !created) fail(created.message());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OpenPackage(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.dispatch->OpenDispatch("Two thousand")) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(f.dispatch->NumOfCompanies());
    }
    state.counters["targets"] = f.dispatch->NumOfCompanies();
}
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond);

void BM_SavePackage(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.dispatch->OpenDispatch("Two thousand")) state.SkipWithError("open failed");
    for (auto _ : state)
        if (!f.dispatch->Save()) state.SkipWithError("save failed");
}
BENCHMARK(BM_SavePackage)->Unit(benchmark::kMillisecond);

void BM_MergeOneLetter(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.dispatch->OpenDispatch("Two thousand")) state.SkipWithError("open failed");
    isis::Mfn mfn = 1;
    for (auto _ : state) {
        auto letter = f.dispatch->CoverFor(mfn);
        if (!letter) state.SkipWithError("merge failed");
        benchmark::DoNotOptimize(letter);
        mfn = mfn % 2000 + 1;
    }
}
BENCHMARK(BM_MergeOneLetter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
