// The record store against SQLite as a user of CDS/ISIS data uses them, at
// 100,000 and 700,000 company records of about 700 bytes (VB_BENCH_SIZES
// changes the sizes, e.g. "20000"):
//
//   Load      the records of one ISO-2709 file into a new database: ours
//             through the crash-safe rewrite (lock, staged files, sync,
//             commit), packed and aligned; SQLite one row per record
//             (mfn INTEGER PRIMARY KEY, fields BLOB) in one transaction.
//   ReadAll   every record in MFN order into Record objects; SQLite
//             SELECT … ORDER BY mfn, each blob decoded into a Record.
//   Query     the same 1,000 OR-queries of three profile words on both
//             sides: ours on the inverted file (FST "130 4 v130") giving
//             MFNs and postings, FTS5 (unranked) giving rowids; "hits" is
//             the mean number of records found.
//
//   Process   the query as a whole process: `vbisis search` against the
//             sqlite3 shell, processor time net of each one's start-up.
//
// Data is generated on first use, in a private folder made for this run
// under the temporary folder and removed at the end; listing the cases
// (--benchmark_list_tests) builds nothing. At the end a table puts each of
// our times beside SQLite's with the ratio (SQLite time / ours: above 1 is
// faster than SQLite).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "company_data.h"
#include "isis/database_rewrite.h"
#include "isis/fst_format.h"
#include "isis/inverted_file.h"
#include "isis/inverted_rebuild.h"
#include "isis/iso2709.h"
#include "isis/master_file.h"
#include "isis/search_engine.h"

namespace {

namespace fs = std::filesystem;
using namespace vb::isis;
using Clock = std::chrono::steady_clock;

std::optional<fs::path>& madeFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

[[noreturn]] void die(const std::string& message) {
    std::cerr << "isis_engine_bench: " << message << "\n";
    std::error_code ignored;
    if (madeFolder()) fs::remove_all(*madeFolder(), ignored);
    std::exit(1);
}

template <class T>
T orDie(vb::Result<T> result) {
    if (!result) die(result.message());
    return std::move(*result);
}
void orDie(const vb::Status& status) {
    if (!status) die(status.message());
}

// This run's own folder, made on first use.
const fs::path& runFolder() {
    std::optional<fs::path>& folder = madeFolder();
    if (!folder) {
        std::string pattern = (fs::temp_directory_path() / "vb-isis-engine-XXXXXX").string();
        if (!mkdtemp(pattern.data())) die("cannot create a folder under " + fs::temp_directory_path().string());
        folder = pattern;
    }
    return *folder;
}

// ---- data -------------------------------------------------------------------

// A company record with a second free-text field: about 700 bytes in the
// master file (leader and directory included), so that 700,000 of them stay
// within the 512 MiB a master file can address.
Record companyRecord(vb::bench::CompanyGenerator& generator, std::mt19937& random, Mfn mfn) {
    Record record = generator.next(mfn);
    std::string notes;
    while (notes.size() < 190) notes += (notes.empty() ? "" : " ") + generator.randomProfileWord(random);
    record.add(140, std::move(notes));
    return record;
}

struct Dataset {
    int records = 0;
    fs::path folder;
    fs::path iso() const { return folder / "records.iso"; }
    fs::path master(MasterLayout layout) const {
        return folder / (layout == MasterLayout::Packed ? "packed" : "aligned");
    }
    fs::path sqlite() const { return folder / "records.sqlite"; }
};

// The ISO-2709 file of `records` records, written on first use.
const Dataset& dataset(int records) {
    static std::map<int, Dataset> made;
    auto [it, inserted] = made.try_emplace(records);
    Dataset& data = it->second;
    if (!inserted) return data;
    data.records = records;
    data.folder = runFolder() / std::to_string(records);
    fs::create_directories(data.folder);
    std::ofstream out(data.iso(), std::ios::binary);
    vb::bench::CompanyGenerator generator;
    std::mt19937 random(11);
    std::uint64_t bytes = 0;
    for (Mfn mfn = 1; mfn <= records; ++mfn) {
        const Record record = companyRecord(generator, random, mfn);
        for (const Field& field : record.fields()) bytes += field.value.size();
        const std::string encoded = orDie(encodeIsoRecord(record));
        out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    }
    if (!out.flush()) die("cannot write " + data.iso().string());
    std::printf("data: %d records, %.0f bytes of field values a record\n", records,
                static_cast<double>(bytes) / records);
    return data;
}

// ---- SQLite -----------------------------------------------------------------

void check(int result, sqlite3* db, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        die(std::string(what) + ": " + sqlite3_errmsg(db));
}
void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

// Fields as tag (2 bytes), length (2 bytes), value.
std::string toBlob(const Record& record) {
    std::string blob;
    for (const Field& field : record.fields()) {
        blob += {static_cast<char>(field.tag & 0xFF), static_cast<char>(field.tag >> 8),
                 static_cast<char>(field.value.size() & 0xFF), static_cast<char>(field.value.size() >> 8)};
        blob += field.value;
    }
    return blob;
}

Record fromBlob(Mfn mfn, const unsigned char* blob, int size) {
    Record record(mfn);
    for (int pos = 0; pos + 4 <= size;) {
        const int tag = blob[pos] | (blob[pos + 1] << 8), length = blob[pos + 2] | (blob[pos + 3] << 8);
        record.add(tag, std::string(reinterpret_cast<const char*>(blob) + pos + 4, static_cast<std::size_t>(length)));
        pos += 4 + length;
    }
    return record;
}

void loadSqlite(const Dataset& data) {
    fs::remove(data.sqlite());
    sqlite3* db = nullptr;
    check(sqlite3_open(data.sqlite().c_str(), &db), db, "open");
    exec(db, "CREATE TABLE records (mfn INTEGER PRIMARY KEY, fields BLOB NOT NULL)");
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO records (mfn, fields) VALUES (?, ?)", -1, &insert, nullptr), db,
          "prepare");
    std::ifstream in(data.iso(), std::ios::binary);
    IsoReader reader(in);
    while (auto record = orDie(reader.next())) {
        const std::string blob = toBlob(*record);
        sqlite3_bind_int(insert, 1, record->mfn());
        sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void loadIsis(const Dataset& data, MasterLayout layout) {
    std::ifstream in(data.iso(), std::ios::binary);
    IsoReader reader(in);
    orDie(rewriteDatabase(FileSystem::real(), data.master(layout), [&reader] { return reader.next(); },
                          {.layout = layout}));
}

// ---- timings and the closing table --------------------------------------------

std::map<std::string, double>& meanSeconds() {
    static std::map<std::string, double> table;
    return table;
}

// Runs `work` once per iteration, timed, and keeps the mean under `key`.
template <class Work>
void timed(benchmark::State& state, const std::string& key, Work work) {
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (state.iterations() > 0) meanSeconds()[key] = total / static_cast<double>(state.iterations());
}

std::string layoutName(MasterLayout layout) { return layout == MasterLayout::Packed ? "packed" : "aligned"; }

// ---- cases ------------------------------------------------------------------

void loadCase(benchmark::State& state, int records, MasterLayout layout) {
    const Dataset& data = dataset(records);
    timed(state, "load ours " + layoutName(layout) + " " + std::to_string(records), [&] { loadIsis(data, layout); });
    state.SetItemsProcessed(state.iterations() * records);
    fs::path mst = data.master(layout);
    mst += ".mst";
    state.counters["bytes_a_record"] = static_cast<double>(fs::file_size(mst)) / records;
}

void loadSqliteCase(benchmark::State& state, int records) {
    const Dataset& data = dataset(records);
    timed(state, "load sqlite " + std::to_string(records), [&] { loadSqlite(data); });
    state.SetItemsProcessed(state.iterations() * records);
}

void ensureIsis(const Dataset& data, MasterLayout layout) {
    fs::path mst = data.master(layout);
    mst += ".mst";
    if (!fs::exists(mst)) loadIsis(data, layout);
}
void ensureSqlite(const Dataset& data) {
    if (!fs::exists(data.sqlite())) loadSqlite(data);
}

void readAllCase(benchmark::State& state, int records, MasterLayout layout) {
    const Dataset& data = dataset(records);
    ensureIsis(data, layout);
    timed(state, "read ours " + layoutName(layout) + " " + std::to_string(records), [&] {
        auto file = orDie(MasterFile::open(FileSystem::real(), data.master(layout), {.readOnly = true}));
        for (Mfn mfn = 1; mfn < file->nextMfn(); ++mfn) {
            auto record = file->read(mfn);
            benchmark::DoNotOptimize(record);
        }
    });
    state.SetItemsProcessed(state.iterations() * records);
}

void readAllSqliteCase(benchmark::State& state, int records) {
    const Dataset& data = dataset(records);
    ensureSqlite(data);
    timed(state, "read sqlite " + std::to_string(records), [&] {
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(data.sqlite().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT mfn, fields FROM records ORDER BY mfn", -1, &select, nullptr), db,
              "prepare");
        while (sqlite3_step(select) == SQLITE_ROW) {
            Record record = fromBlob(sqlite3_column_int(select, 0),
                                     static_cast<const unsigned char*>(sqlite3_column_blob(select, 1)),
                                     sqlite3_column_bytes(select, 1));
            benchmark::DoNotOptimize(record);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    });
    state.SetItemsProcessed(state.iterations() * records);
}

// Both engines run the same queries, each once.
constexpr int kQueries = 1000;
constexpr int kProcessQueries = 100;  // the first 100 of them, one process each

// Three profile words a query, drawn uniformly from the vocabulary.
const std::vector<std::vector<std::string>>& queries() {
    static const std::vector<std::vector<std::string>> list = [] {
        std::vector<std::vector<std::string>> made;
        std::mt19937 random(7);
        vb::bench::CompanyGenerator words;
        const auto& vocabulary = words.profileWords();
        std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
        for (int i = 0; i < kQueries; ++i) made.push_back({vocabulary[pick(random)], vocabulary[pick(random)],
                                                       vocabulary[pick(random)]});
        return made;
    }();
    return list;
}

void ensureInvertedFile(const Dataset& data) {
    const fs::path base = data.master(MasterLayout::Packed);
    fs::path ifp = base;
    ifp += ".ifp";
    if (fs::exists(ifp)) return;
    ensureIsis(data, MasterLayout::Packed);
    auto master = orDie(MasterFile::open(FileSystem::real(), base, {.readOnly = true}));
    auto indexer = orDie(FstIndexer::create(orDie(FieldSelectionTable::parse("130 4 v130\n")), {},
                                            displayFormatCompiler()));
    orDie(buildInvertedFile(*master, indexer, base, {}));
}

void ensureFts5(const Dataset& data) {
    ensureSqlite(data);
    sqlite3* db = nullptr;
    check(sqlite3_open(data.sqlite().c_str(), &db), db, "open");
    sqlite3_stmt* exists = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'fts'", -1, &exists, nullptr), db,
          "prepare");
    const bool built = sqlite3_step(exists) == SQLITE_ROW;
    sqlite3_finalize(exists);
    if (!built) {
        exec(db, "CREATE VIRTUAL TABLE fts USING fts5(profile)");
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO fts (rowid, profile) VALUES (?, ?)", -1, &insert, nullptr), db,
              "prepare");
        std::ifstream in(data.iso(), std::ios::binary);
        IsoReader reader(in);
        while (auto record = orDie(reader.next())) {
            const std::string* profile = record->occurrence(130, 1);
            sqlite3_bind_int(insert, 1, record->mfn());
            sqlite3_bind_text(insert, 2, profile ? profile->c_str() : "", -1, SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db, "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        exec(db, "INSERT INTO fts(fts) VALUES('optimize')");
    }
    sqlite3_close(db);
}

void queryCase(benchmark::State& state, int records) {
    const Dataset& data = dataset(records);
    ensureInvertedFile(data);
    const InvertedFile file = orDie(InvertedFile::open(data.master(MasterLayout::Packed)));
    const SearchEngine engine(file);
    std::size_t next = 0;
    std::uint64_t hits = 0;
    timed(state, "query ours " + std::to_string(records), [&] {
        const auto& words = queries()[next++ % queries().size()];
        auto result = engine.run(words[0] + "/(130)+" + words[1] + "/(130)+" + words[2] + "/(130)");
        hits += result ? result->mfns.size() : 0;
        benchmark::DoNotOptimize(result);
    });
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void queryFts5Case(benchmark::State& state, int records) {
    const Dataset& data = dataset(records);
    ensureFts5(data);
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(data.sqlite().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT rowid FROM fts WHERE fts MATCH ?", -1, &select, nullptr), db, "prepare");
    std::size_t next = 0;
    std::uint64_t hits = 0;
    timed(state, "query sqlite " + std::to_string(records), [&] {
        const auto& words = queries()[next++ % queries().size()];
        const std::string match = words[0] + " OR " + words[1] + " OR " + words[2];
        sqlite3_bind_text(select, 1, match.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::int64_t> rows;
        while (sqlite3_step(select) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(select, 0));
        sqlite3_reset(select);
        hits += rows.size();
        benchmark::DoNotOptimize(rows);
    });
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

// ---- the query as a whole process ------------------------------------------------

// Runs a program with its output thrown away; the processor time (user and
// system) it took, or a negative number when it could not run or failed.
double runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child <= 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string vbisisPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "vbisis").string(); }

// `vbisis search` and the sqlite3 shell, each started once per query; the
// `start` variants run each program without a search (vbisis --help, the
// shell's SELECT 1) to give the start-up cost the table takes off. The
// table compares the processes' processor time, which a busy machine
// disturbs far less than their wall time.
void processCase(benchmark::State& state, int records, bool ours, bool search) {
    const Dataset& data = dataset(records);
    if (ours) ensureInvertedFile(data);
    else ensureFts5(data);
    const std::string key = std::string(search ? "process " : "start ") + (ours ? "ours " : "sqlite ") +
                            std::to_string(records);
    std::size_t next = 0;
    bool failed = false;
    double processor = 0;
    timed(state, key, [&] {
        const auto& words = queries()[next++ % queries().size()];
        std::vector<std::string> command;
        if (ours)
            command = search ? std::vector<std::string>{vbisisPath(), "search",
                                                        data.master(MasterLayout::Packed).string(),
                                                        words[0] + "/(130)+" + words[1] + "/(130)+" + words[2] +
                                                            "/(130)"}
                             : std::vector<std::string>{vbisisPath(), "--help"};
        else
            command = {"sqlite3", "-readonly", data.sqlite().string(),
                       search ? "SELECT rowid FROM fts WHERE fts MATCH '" + words[0] + " OR " + words[1] + " OR " +
                                    words[2] + "'"
                              : "SELECT 1"};
        const double used = runProgram(command);
        failed = used < 0 || failed;
        processor += std::max(used, 0.0);
    });
    if (state.iterations() > 0) meanSeconds()[key] = processor / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = processor * 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    if (failed) state.SkipWithError(ours ? "vbisis failed (build the vbisis target)" : "the sqlite3 shell failed");
}

std::vector<int> sizes() {
    std::vector<int> list;
    const char* text = std::getenv("VB_BENCH_SIZES");
    std::stringstream in(text ? text : "100000,700000");
    for (std::string item; std::getline(in, item, ',');)
        if (int n = std::atoi(item.c_str()); n > 0) list.push_back(n);
    return list;
}

void registerCases() {
    for (int n : sizes()) {
        const std::string size = "/" + std::to_string(n);
        for (MasterLayout layout : {MasterLayout::Packed, MasterLayout::Aligned})
            benchmark::RegisterBenchmark(("Load/ours/" + layoutName(layout) + size).c_str(), loadCase, n, layout)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Load/sqlite" + size).c_str(), loadSqliteCase, n)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        for (MasterLayout layout : {MasterLayout::Packed, MasterLayout::Aligned})
            benchmark::RegisterBenchmark(("ReadAll/ours/" + layoutName(layout) + size).c_str(), readAllCase, n,
                                         layout)
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReadAll/sqlite" + size).c_str(), readAllSqliteCase, n)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Query/ours" + size).c_str(), queryCase, n)
            ->Iterations(kQueries)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Query/fts5" + size).c_str(), queryFts5Case, n)
            ->Iterations(kQueries)
            ->Unit(benchmark::kMicrosecond);
        for (bool search : {true, false})
            for (bool ours : {true, false})
                benchmark::RegisterBenchmark(((search ? "QueryProcess/" : "StartProcess/") +
                                              std::string(ours ? "ours" : "sqlite3") + size)
                                                 .c_str(),
                                             processCase, n, ours, search)
                    ->Iterations(kProcessQueries)
                    ->Unit(benchmark::kMillisecond);
    }
}

// Our time beside SQLite's for every case that ran on both sides.
void printTable() {
    const auto& table = meanSeconds();
    if (table.empty()) return;
    std::printf("\n%-8s %-8s %9s %14s %14s %7s\n", "case", "layout", "records", "ours", "SQLite", "ratio");
    for (int n : sizes()) {
        for (const char* work : {"load", "read", "query"}) {
            const auto theirs = table.find(std::string(work) + " sqlite " + std::to_string(n));
            for (const char* layout : {"packed", "aligned", ""}) {
                const std::string key = std::string(work) + " ours " + (*layout ? std::string(layout) + " " : "") +
                                        std::to_string(n);
                const auto ours = table.find(key);
                if (ours == table.end() || theirs == table.end()) continue;
                const bool small = std::string(work) == "query";
                const double scale = small ? 1e3 : 1.0;
                std::printf("%-8s %-8s %9d %12.3f %s %12.3f %s %7.2f\n", work, *layout ? layout : "-", n,
                            ours->second * scale, small ? "ms" : "s ", theirs->second * scale, small ? "ms" : "s ",
                            theirs->second / ours->second);
            }
        }
        // The query as a process (processor time), net of each program's start-up.
        const std::string size = " " + std::to_string(n);
        const char* keys[] = {"process ours", "start ours", "process sqlite", "start sqlite"};
        double seconds[4];
        bool complete = true;
        for (int i = 0; i < 4; ++i) {
            const auto found = table.find(keys[i] + size);
            complete = complete && found != table.end();
            if (complete) seconds[i] = found->second;
        }
        if (!complete) continue;
        const double ours = seconds[0] - seconds[1], theirs = seconds[2] - seconds[3];
        std::printf("%-8s %-8s %9d %12.3f ms %12.3f ms %7.2f   (start-up %.3f ms / %.3f ms taken off)\n", "process",
                    "-", n, ours * 1e3, theirs * 1e3, theirs / ours, seconds[1] * 1e3, seconds[3] * 1e3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerCases();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    std::error_code ignored;
    if (madeFolder()) fs::remove_all(*madeFolder(), ignored);
    return 0;
}
