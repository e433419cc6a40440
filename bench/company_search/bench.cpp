// The company database against SQLite FTS5 on the same fictional companies
// (the seeded CSV generator of vbcompanydb in its compact form, records of
// about 400 bytes; VB_BENCH_COMPANIES companies, 1,000,000 by default).
//
// Builds, each in a child process of its own so that its peak memory
// (maximum resident set) is its own: our database from the CSV (master file,
// ordering links, lookup records, inverted file) and an FTS5 table of the
// same text (name, city and state, sector, profile) from the same CSV.
//
// Then, in this process: opening the database (sector map included), one
// company card, and ranked queries of 1–3 words drawn from the words of the
// companies' text — ours translates, scores, keeps the best 2000 and reads
// their names; FTS5 answers "MATCH … ORDER BY bm25 LIMIT 2000" with the
// names. The broadest query is a word of every profile.
//
// Usage: company_search_bench [benchmark flags]; VB_BENCH_DIR (default
// /tmp/vb_company_bench) holds the files; VB_BENCH_REUSE=1 keeps files
// already built.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "company/company_csv.h"
#include "company/company_db.h"
#include "company/company_db_builder.h"
#include "company_csv_generator.h"
#include "isis/key_folding.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace vb::company;

constexpr const char* kBroadest = "relies";

struct Setup {
    fs::path folder;
    long companies = 0;
    std::vector<std::string> queries;
    std::unique_ptr<CCompanyDb> db;
    sqlite3* fts = nullptr;
    sqlite3_stmt* match = nullptr;
};

Setup& setup() {
    static Setup instance;
    return instance;
}

void die(const std::string& what) {
    std::cerr << what << "\n";
    std::exit(1);
}

void check(int result, sqlite3* db, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) die(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Runs `work` in a child process; its wall and processor time and peak memory.
void measureInChild(const char* name, const std::function<void()>& work) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        work();
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die(std::string(name) + " failed");
    // On a shared machine the processor time says more than the wall time.
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%-34s %8.2f s (processor %7.2f s)   peak memory %7.1f MiB\n", name, seconds, cpu,
                usage.ru_maxrss / 1024.0);
    std::fflush(stdout);  // before the next child copies the buffer
}

std::uintmax_t folderBytes(const fs::path& folder, const std::string& prefix) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) total += entry.file_size();
    return total;
}

void buildFts(const fs::path& csv, const fs::path& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    check(sqlite3_open(file.string().c_str(), &db), db, "open");
    check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                           "CREATE VIRTUAL TABLE c USING fts5(name, place, sector, profile);BEGIN",
                       nullptr, nullptr, nullptr), db, "create");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO c(rowid, name, place, sector, profile) VALUES(?,?,?,?,?)", -1, &insert,
                             nullptr), db, "prepare");
    auto reader = CompanyCsvReader::open(csv);
    if (!reader) die(reader.message());
    for (long rowid = 1;; ++rowid) {
        auto row = reader->next();
        if (!row) die(row.message());
        if (!*row) break;
        const CompanyRow& r = **row;
        const std::string place = r.city + " " + r.state;
        sqlite3_bind_int64(insert, 1, rowid);
        sqlite3_bind_text(insert, 2, r.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, place.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, r.sector.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, r.profile.c_str(), -1, SQLITE_STATIC);
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT; INSERT INTO c(c) VALUES('optimize');", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// Words users would type: the keywords of the first companies, stop words left out.
std::vector<std::string> vocabulary(const fs::path& csv) {
    CIsisSyntax syntax;
    syntax.Create(CompanyStopWords());
    std::set<std::string> words;
    auto reader = CompanyCsvReader::open(csv);
    for (int i = 0; i < 3000; ++i) {
        auto row = reader->next();
        if (!row || !*row) break;
        const CompanyRow& r = **row;
        for (const std::string& word : syntax.Keywords(r.name + " " + r.city + " " + r.sector + " " + r.profile))
            if (word.find_first_of("&-$'") == std::string::npos) words.insert(word);
    }
    return {words.begin(), words.end()};
}

void prepare() {
    Setup& s = setup();
    const char* dir = std::getenv("VB_BENCH_DIR");
    const char* count = std::getenv("VB_BENCH_COMPANIES");
    s.folder = dir ? dir : "/tmp/vb_company_bench";
    s.companies = count ? std::atol(count) : 1'000'000;
    const bool reuse = std::getenv("VB_BENCH_REUSE") != nullptr;
    const fs::path csv = s.folder / "companies.csv", base = s.folder / "emp", fts = s.folder / "fts.sqlite";
    if (!reuse || !fs::exists(base.string() + ".ifp") || !fs::exists(fts)) {
        fs::remove_all(s.folder);
        fs::create_directories(s.folder);
        {
            std::ofstream out(csv, std::ios::binary);
            CompanyCsvGenerator(20261213, true).write(out, static_cast<std::size_t>(s.companies));
        }
        std::printf("%ld companies, CSV %.1f MiB\n", s.companies, fs::file_size(csv) / 1048576.0);
        std::fflush(stdout);  // a child would print it again
        measureInChild("build: company database (ours)", [&] {
            auto report = BuildCompanyDatabase(csv, base);
            if (!report) die(report.message());
        });
        measureInChild("build: SQLite FTS5", [&] { buildFts(csv, fts); });
    }
    const std::uintmax_t master = fs::file_size(base.string() + ".mst");
    std::printf("master file %.1f MiB (%.0f bytes a company), inverted file %.1f MiB, FTS5 %.1f MiB\n",
                master / 1048576.0, static_cast<double>(master) / static_cast<double>(s.companies),
                (folderBytes(s.folder, "emp.") - master - fs::file_size(base.string() + ".xrf")) / 1048576.0,
                fs::file_size(fts) / 1048576.0);
    std::fflush(stdout);

    const std::vector<std::string> words = vocabulary(csv);
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        const int n = std::uniform_int_distribution<int>(1, 3)(random);
        std::string query;
        for (int w = 0; w < n; ++w)
            query += (w ? " " : "") + words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
        s.queries.push_back(query);
    }
    s.db = std::make_unique<CCompanyDb>();
    if (vb::Status opened = s.db->Create(base, kOrderSales, nullptr, nullptr); !opened) die(opened.message());
    check(sqlite3_open_v2(fts.string().c_str(), &s.fts, SQLITE_OPEN_READONLY, nullptr), s.fts, "open fts");
    check(sqlite3_prepare_v2(s.fts, "SELECT rowid, name FROM c WHERE c MATCH ? ORDER BY bm25(c) LIMIT 2000", -1,
                             &s.match, nullptr), s.fts, "prepare match");
}

std::string ftsQuery(const std::string& words) {
    std::string out;
    for (const std::string& word : vb::isis::splitKeywords(words)) out += (out.empty() ? "\"" : " OR \"") + word + "\"";
    return out;
}

std::size_t runFts(const std::string& query) {
    Setup& s = setup();
    const std::string expression = ftsQuery(query);
    sqlite3_bind_text(s.match, 1, expression.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t rows = 0, bytes = 0;
    while (sqlite3_step(s.match) == SQLITE_ROW) {
        ++rows;
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(s.match, 1));
    }
    sqlite3_reset(s.match);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

void BM_RankedQuery_Ours(benchmark::State& state) {
    Setup& s = setup();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const CHits found = s.db->ReturnHits(s.queries[i++ % s.queries.size()], true);
        hits += static_cast<std::size_t>(found.Count());
    }
    state.counters["hits/query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RankedQuery_Fts5Bm25(benchmark::State& state) {
    Setup& s = setup();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) hits += runFts(s.queries[i++ % s.queries.size()]);
    state.counters["hits/query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_BroadestQuery_Ours(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(setup().db->ReturnHits(kBroadest, true).Count());
}

void BM_BroadestQuery_Fts5Bm25(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(runFts(kBroadest));
}

void BM_OpenWithSectorMap(benchmark::State& state) {
    const fs::path base = setup().folder / "emp";
    for (auto _ : state) {
        CCompanyDb db;
        if (!db.Create(base, kOrderSales, nullptr, nullptr)) state.SkipWithError("open failed");
    }
}

void BM_Card(benchmark::State& state) {
    Setup& s = setup();
    std::mt19937 random(3);
    for (auto _ : state) {
        const auto mfn = std::uniform_int_distribution<long>(1, s.companies)(random);
        benchmark::DoNotOptimize(s.db->FormatRecord(static_cast<vb::isis::Mfn>(mfn)).size());
    }
}

// Each query once through both engines (after one warm-up pass): the median
// and 90th percentile of the per-query times.
void compareQueries() {
    Setup& s = setup();
    std::vector<double> ours, fts;
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& query : s.queries) {
            auto start = Clock::now();
            benchmark::DoNotOptimize(s.db->ReturnHits(query, true).Count());
            const double a = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            start = Clock::now();
            benchmark::DoNotOptimize(runFts(query));
            const double b = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (pass == 1) {
                ours.push_back(a);
                fts.push_back(b);
            }
        }
    auto at = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    std::printf("ranked 1-3 word queries (%zu): ours median %.2f ms p90 %.2f ms; FTS5 bm25 median %.2f ms p90 %.2f ms\n",
                ours.size(), at(ours, 0.5), at(ours, 0.9), at(fts, 0.5), at(fts, 0.9));
    std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_RankedQuery_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RankedQuery_Fts5Bm25)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BroadestQuery_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BroadestQuery_Fts5Bm25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithSectorMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Card)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    compareQueries();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
