// Inverted file and search language against SQLite FTS5 on the same
// synthetic company database (company_data.h; VB_BENCH_RECORDS records,
// 1,000,000 by default). Both engines index the same text: name words, city,
// sector ('SEC=' + code) and profile words; FTS5 uses an external-content
// table and is optimized after the build.
//
// Measured, each build in a child process of its own so that its peak
// memory (maximum resident set) is its own: index build time, peak memory,
// size on disk. Then, inside this process, 1,000 OR-queries of 1–3 profile
// words restricted to the profile field: our engine gives the hit records
// with their postings, FTS5 the matching rowids (unranked). The Google
// Benchmark cases time one query per iteration, cycling through the list.
//
// Query words are drawn uniformly from the profile vocabulary (a user's
// words, not the text's word frequencies).
//
// Usage: isis_search_bench [benchmark flags]; VB_BENCH_RECORDS the size.
// The files go to a folder made for this run under the temporary folder and
// removed at the end, or to VB_BENCH_DIR when it is set (kept, and with
// VB_BENCH_REUSE=1 not rebuilt when the files are there). Nothing is
// generated until the first case runs: listing the cases builds nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "company_data.h"
#include "isis/file_system.h"
#include "isis/fst_format.h"
#include "isis/inverted_file.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_file.h"
#include "isis/search_engine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFst =
    "10 4 v10\n"
    "14 0 v14^c\n"
    "70 0 'SEC='v70\n"
    "130 4 v130\n";

struct Setup {
    fs::path folder;
    bool privateFolder = false;  // made for this run, removed at the end
    bool prepared = false;
    int records = 0;
    std::vector<std::vector<std::string>> queries;  // profile words of each query
};

Setup& setup() {
    static Setup instance;
    return instance;
}

void check(int result, sqlite3* db, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::cerr << what << ": " << sqlite3_errmsg(db) << "\n";
        std::exit(1);
    }
}

void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

std::string fieldText(const vb::isis::Record& record, vb::isis::Tag tag) {
    const std::string* value = record.occurrence(tag, 1);
    return value ? *value : std::string();
}

std::string city(const vb::isis::Record& record) {
    const std::string text = fieldText(record, 14);
    const std::size_t start = text.find("^c");
    const std::size_t end = text.find('^', start + 2);
    return text.substr(start + 2, end - start - 2);
}

// Writes the master file and the SQLite content table with the same records.
void generate(const Setup& s) {
    fs::remove_all(s.folder);
    fs::create_directories(s.folder);
    auto master = vb::isis::MasterFile::create(vb::isis::FileSystem::real(), s.folder / "company");
    if (!master) {
        std::cerr << master.message() << "\n";
        std::exit(1);
    }
    sqlite3* db = nullptr;
    check(sqlite3_open((s.folder / "company.sqlite").string().c_str(), &db), db, "open");
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    exec(db, "CREATE TABLE company(id INTEGER PRIMARY KEY, name TEXT, city TEXT, sector TEXT, profile TEXT)");
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO company VALUES(?,?,?,?,?)", -1, &insert, nullptr), db, "prepare");
    vb::bench::CompanyGenerator generator;
    std::uint64_t bytes = 0;
    for (int mfn = 1; mfn <= s.records; ++mfn) {
        const vb::isis::Record record = generator.next(mfn);
        for (const auto& field : record.fields()) bytes += field.value.size() + 6;
        if (vb::Status status = (*master)->write(record); !status) {
            std::cerr << "record " << mfn << ": " << status.message() << "\n";
            std::exit(1);
        }
        const std::string sector = "SEC=" + fieldText(record, 70);
        const std::string name = fieldText(record, 10), place = city(record), profile = fieldText(record, 130);
        sqlite3_bind_int(insert, 1, mfn);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, place.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, sector.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, profile.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
    if (vb::Status status = (*master)->close(); !status) {
        std::cerr << status.message() << "\n";
        std::exit(1);
    }
    std::printf("generated %d records, %.0f bytes of fields a record on average\n", s.records,
                static_cast<double>(bytes) / s.records);
}

void buildIsis(const Setup& s) {
    auto master = vb::isis::MasterFile::open(vb::isis::FileSystem::real(), s.folder / "company", {.readOnly = true});
    auto table = vb::isis::FieldSelectionTable::parse(kFst);
    if (!master || !table) std::exit(1);
    auto indexer = vb::isis::FstIndexer::create(*table, {}, vb::isis::displayFormatCompiler());
    if (!indexer) std::exit(1);
    if (vb::Status status = vb::isis::buildInvertedFile(**master, *indexer, s.folder / "company", {}); !status) {
        std::cerr << status.message() << "\n";
        std::exit(1);
    }
}

void buildFts5(const Setup& s) {
    sqlite3* db = nullptr;
    check(sqlite3_open((s.folder / "company.sqlite").string().c_str(), &db), db, "open");
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    exec(db, "DROP TABLE IF EXISTS fts");
    exec(db,
         "CREATE VIRTUAL TABLE fts USING fts5(name, city, sector, profile, content='company', content_rowid='id')");
    exec(db, "INSERT INTO fts(fts) VALUES('rebuild')");
    exec(db, "INSERT INTO fts(fts) VALUES('optimize')");
    sqlite3_close(db);
}

// Runs `build` in a child process; its wall time in seconds and peak memory in MiB.
std::pair<double, double> measureInChild(void (*build)(const Setup&)) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        build(setup());
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "a build failed\n";
        std::exit(1);
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

std::uintmax_t isisSize(const Setup& s) {
    std::uintmax_t total = 0;
    for (const char* extension : {".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"}) {
        fs::path path = s.folder / "company";
        path += extension;
        total += fs::file_size(path);
    }
    return total;
}

std::uintmax_t fts5Size(const Setup& s) {
    sqlite3* db = nullptr;
    check(sqlite3_open((s.folder / "company.sqlite").string().c_str(), &db), db, "open");
    sqlite3_stmt* query = nullptr;
    std::uintmax_t total = 0;
    if (sqlite3_prepare_v2(db, "SELECT sum(pgsize) FROM dbstat WHERE name LIKE 'fts%'", -1, &query, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        total = static_cast<std::uintmax_t>(sqlite3_column_int64(query, 0));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return total;
}

std::string isisQuery(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : "+") + word + "/(130)";
    return text;
}

std::string fts5Query(const std::vector<std::string>& words) {
    std::string text = "profile : (";
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " OR " : "") + words[i];
    return text + ")";
}

struct Fts5Searcher {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;

    explicit Fts5Searcher(const Setup& s) {
        check(sqlite3_open_v2((s.folder / "company.sqlite").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              db, "open");
        check(sqlite3_prepare_v2(db, "SELECT rowid FROM fts WHERE fts MATCH ?", -1, &query, nullptr), db, "prepare");
    }
    ~Fts5Searcher() {
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
    std::vector<std::int64_t> run(const std::string& match) {
        std::vector<std::int64_t> rows;
        sqlite3_bind_text(query, 1, match.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(query, 0));
        sqlite3_reset(query);
        return rows;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One timed pass over all queries with both engines: medians and a check
// that both find the same number of records.
void comparePass(const Setup& s) {
    auto file = vb::isis::InvertedFile::open(s.folder / "company");
    if (!file) {
        std::cerr << file.message() << "\n";
        std::exit(1);
    }
    const vb::isis::SearchEngine engine(*file);
    Fts5Searcher fts(s);
    std::vector<double> ours, theirs;
    int mismatches = 0;
    std::uint64_t hits = 0, postings = 0;
    for (const auto& words : s.queries) {
        auto start = Clock::now();
        auto result = engine.run(isisQuery(words));
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        const auto rows = fts.run(fts5Query(words));
        theirs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->mfns.size() != rows.size()) ++mismatches;
        if (result) {
            hits += result->mfns.size();
            postings += result->hits.size();
        }
    }
    std::printf("queries: %zu; median ms: ours %.3f, FTS5 %.3f; mean hits %.0f records, %.0f postings; "
                "hit-count mismatches: %d\n",
                s.queries.size(), median(ours), median(theirs), static_cast<double>(hits) / s.queries.size(),
                static_cast<double>(postings) / s.queries.size(), mismatches);
}

// Generates and builds both indexes, prints their figures and the paired
// query pass; once, before the first case.
const Setup& prepared() {
    Setup& s = setup();
    if (s.prepared) return s;
    s.prepared = true;
    if (s.folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "vb-isis-search-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "cannot create a folder under " << fs::temp_directory_path() << "\n";
            std::exit(1);
        }
        s.folder = pattern;
        s.privateFolder = true;
        static const pid_t owner = getpid();
        std::atexit([] {  // also when a step fails; not in the build children
            std::error_code ignored;
            if (getpid() == owner) fs::remove_all(setup().folder, ignored);
        });
    }
    if (s.privateFolder || !std::getenv("VB_BENCH_REUSE") || !fs::exists(s.folder / "company.ifp")) {
        generate(s);
        const auto [isisSeconds, isisMemory] = measureInChild(buildIsis);
        const auto [ftsSeconds, ftsMemory] = measureInChild(buildFts5);
        std::printf("build: ours %.1f s, peak %.0f MiB; FTS5 %.1f s, peak %.0f MiB\n", isisSeconds, isisMemory,
                    ftsSeconds, ftsMemory);
    }
    const double isisMiB = static_cast<double>(isisSize(s)) / 1048576.0;
    const double ftsMiB = static_cast<double>(fts5Size(s)) / 1048576.0;
    std::printf("size: ours %.1f MiB, FTS5 %.1f MiB, ratio %.2f\n", isisMiB, ftsMiB, isisMiB / ftsMiB);
    comparePass(s);
    std::fflush(stdout);
    return s;
}

void BM_IsisUnranked(benchmark::State& state) {
    const Setup& s = prepared();
    auto file = vb::isis::InvertedFile::open(s.folder / "company");
    if (!file) {
        state.SkipWithError(file.message().c_str());
        return;
    }
    const vb::isis::SearchEngine engine(*file);
    std::size_t next = 0;
    for (auto _ : state) {
        auto result = engine.run(isisQuery(s.queries[next++ % s.queries.size()]));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_IsisUnranked)->Unit(benchmark::kMillisecond);

void BM_Fts5Unranked(benchmark::State& state) {
    const Setup& s = prepared();
    Fts5Searcher fts(s);
    std::size_t next = 0;
    for (auto _ : state) {
        auto rows = fts.run(fts5Query(s.queries[next++ % s.queries.size()]));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_Fts5Unranked)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Setup& s = setup();
    const char* folder = std::getenv("VB_BENCH_DIR");
    const char* records = std::getenv("VB_BENCH_RECORDS");
    if (folder) s.folder = folder;
    s.records = records ? std::atoi(records) : 1'000'000;
    std::mt19937 random(7);
    vb::bench::CompanyGenerator words;
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::string> query;
        const int count = std::uniform_int_distribution<int>(1, 3)(random);
        const auto& vocabulary = words.profileWords();
        for (int j = 0; j < count; ++j)
            query.push_back(vocabulary[std::uniform_int_distribution<std::size_t>(0, vocabulary.size() - 1)(random)]);
        s.queries.push_back(std::move(query));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
