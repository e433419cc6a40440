// Master file against SQLite on the same 100,000 records of about 300 bytes
// (10 fields each): writing them into a new file, reading them all in MFN
// order, and reading 100,000 random MFNs. SQLite stores one row per record
// in one table (mfn INTEGER PRIMARY KEY, fields BLOB), written in one
// transaction; both sides build the same Record objects when reading.
#include "isis/master_file.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vb::isis;
namespace fs = std::filesystem;

constexpr int kRecords = 100000;

Record makeRecord(Mfn mfn) {
    static const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
    Record record(mfn);
    for (int field = 0; field < 10; ++field) {
        std::string value = "^a" + std::to_string(mfn) + "^b";
        while (value.size() < 28) value += std::string(kWords[(mfn + field + value.size()) % 8]) + " ";
        value.resize(28);
        record.add(10 + field, std::move(value));
    }
    return record;
}

const std::vector<Record>& records() {
    static const std::vector<Record> all = [] {
        std::vector<Record> list;
        list.reserve(kRecords);
        for (Mfn mfn = 1; mfn <= kRecords; ++mfn) list.push_back(makeRecord(mfn));
        return list;
    }();
    return all;
}

const std::vector<Mfn>& randomMfns() {
    static const std::vector<Mfn> mfns = [] {
        std::mt19937 random(42);
        std::uniform_int_distribution<Mfn> pick(1, kRecords);
        std::vector<Mfn> list(kRecords);
        for (Mfn& mfn : list) mfn = pick(random);
        return list;
    }();
    return mfns;
}

fs::path benchDir() {
    static const fs::path dir = [] {
        fs::path path = fs::temp_directory_path() / ("vb-isis-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

// Fields as tag (2 bytes), length (2 bytes), value — the blob SQLite stores.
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
        int tag = blob[pos] | (blob[pos + 1] << 8), length = blob[pos + 2] | (blob[pos + 3] << 8);
        record.add(tag, std::string(reinterpret_cast<const char*>(blob) + pos + 4, static_cast<std::size_t>(length)));
        pos += 4 + length;
    }
    return record;
}

void writeIsis(const fs::path& base) {
    auto file = MasterFile::create(FileSystem::real(), base);
    if (!file) throw std::runtime_error(file.message());
    for (const Record& record : records())
        if (!(*file)->write(record)) throw std::runtime_error("write failed");
    if (!(*file)->sync()) throw std::runtime_error("sync failed");
}

void check(int result, sqlite3* db) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void writeSqlite(const fs::path& path) {
    fs::remove(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(db, "CREATE TABLE records (mfn INTEGER PRIMARY KEY, fields BLOB NOT NULL)", nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO records (mfn, fields) VALUES (?, ?)", -1, &insert, nullptr), db);
    for (const Record& record : records()) {
        std::string blob = toBlob(record);
        sqlite3_bind_int(insert, 1, record.mfn());
        sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void BM_Write_Isis(benchmark::State& state) {
    records();
    for (auto _ : state) writeIsis(benchDir() / "write");
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Write_Sqlite(benchmark::State& state) {
    records();
    for (auto _ : state) writeSqlite(benchDir() / "write.sqlite");
    state.SetItemsProcessed(state.iterations() * kRecords);
}

std::unique_ptr<MasterFile> openIsis() {
    static const bool written = (writeIsis(benchDir() / "read"), true);
    (void)written;
    auto file = MasterFile::open(FileSystem::real(), benchDir() / "read", {.readOnly = true});
    if (!file) throw std::runtime_error(file.message());
    return std::move(file.value());
}

sqlite3* openSqlite() {
    static const bool written = (writeSqlite(benchDir() / "read.sqlite"), true);
    (void)written;
    sqlite3* db = nullptr;
    check(sqlite3_open_v2((benchDir() / "read.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    return db;
}

void BM_ReadSequential_Isis(benchmark::State& state) {
    for (auto _ : state) {
        auto file = openIsis();
        for (Mfn mfn = 1; mfn <= kRecords; ++mfn) {
            auto record = file->read(mfn);
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadSequential_Sqlite(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = openSqlite();
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT mfn, fields FROM records ORDER BY mfn", -1, &select, nullptr), db);
        while (sqlite3_step(select) == SQLITE_ROW) {
            Record record = fromBlob(sqlite3_column_int(select, 0), static_cast<const unsigned char*>(sqlite3_column_blob(select, 1)),
                                     sqlite3_column_bytes(select, 1));
            benchmark::DoNotOptimize(record);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadRandom_Isis(benchmark::State& state) {
    const std::vector<Mfn>& mfns = randomMfns();
    for (auto _ : state) {
        auto file = openIsis();
        for (Mfn mfn : mfns) {
            auto record = file->read(mfn);
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ReadRandom_Sqlite(benchmark::State& state) {
    const std::vector<Mfn>& mfns = randomMfns();
    for (auto _ : state) {
        sqlite3* db = openSqlite();
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT fields FROM records WHERE mfn = ?", -1, &select, nullptr), db);
        for (Mfn mfn : mfns) {
            sqlite3_bind_int(select, 1, mfn);
            if (sqlite3_step(select) == SQLITE_ROW) {
                Record record = fromBlob(mfn, static_cast<const unsigned char*>(sqlite3_column_blob(select, 0)),
                                         sqlite3_column_bytes(select, 0));
                benchmark::DoNotOptimize(record);
            }
            sqlite3_reset(select);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_Write_Isis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSequential_Isis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSequential_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRandom_Isis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRandom_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(benchDir(), ignored);
    return 0;
}
