// Stores that never lose an update, in one process: every (store, fault)
// case through the fault-injecting file system leaves the old or the new
// content and no stray files; the writer lock admits one writer at a time;
// a reader opening during a save leaves the writer's files alone; a writer
// whose new files vanished fails instead of claiming success.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>

#include "isis/database_rewrite.h"
#include "isis/inverted_builder.h"
#include "isis/inverted_file.h"
#include "isis/inverted_listing.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_file.h"
#include "isis/space.h"
#include "isis/store_commit.h"
#include "support/test_support.h"

namespace vb::isis {
namespace {

namespace fs = std::filesystem;

std::vector<Record> records(const std::string& version, int count) {
    std::vector<Record> list;
    for (Mfn mfn = 1; mfn <= count; ++mfn) {
        Record record(mfn);
        record.add(10, version + " record " + std::to_string(mfn));
        list.push_back(record);
    }
    return list;
}

std::vector<Record> readAll(const fs::path& base) {
    auto file = MasterFile::open(FileSystem::real(), base, {.readOnly = true});
    EXPECT_TRUE(file) << file.message();
    std::vector<Record> list;
    for (Mfn mfn = 1; file && mfn < (*file)->nextMfn(); ++mfn) {
        auto record = (*file)->read(mfn);
        EXPECT_TRUE(record) << record.message();
        if (record) list.push_back(*record);
    }
    return list;
}

std::string dictionary(const fs::path& base) {
    auto file = InvertedFile::open(base);
    if (!file) return "cannot open: " + file.message();
    std::ostringstream out;
    if (Status listed = writeDictionaryListing(*file, "", out); !listed) return "cannot list: " + listed.message();
    return out.str();
}

// Keys "<version>0" … one posting each.
Status buildIndex(const fs::path& base, const std::string& version, int keys, FileSystem& fs,
                  std::size_t memoryBudget = std::size_t{64} << 20) {
    InvertedFileBuilder::Options options;
    options.memoryBudget = memoryBudget;
    options.fileSystem = &fs;
    InvertedFileBuilder builder(base, options);
    for (int i = 0; i < keys; ++i)
        if (Status added = builder.add(version + std::to_string(i), Posting{i + 1, 1, 1, 1}); !added) return added;
    return builder.finish();
}

// Names in the folder other than the store's live files and its lock file.
std::vector<std::string> strayFiles(const fs::path& folder) {
    std::vector<std::string> stray;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        const bool live = name.find('~') == std::string::npos &&
                          std::string(".mst.xrf.cnt.n01.n02.l01.l02.ifp").find(extension) != std::string::npos;
        if (!live && name != "db~lock" && name != "db.fst") stray.push_back(name);
    }
    return stray;
}

// One store's change, written as version "old" first and then, through the
// faulty file system, as version "new"; `content` reads what is stored.
struct StoreCase {
    const char* name;
    std::function<Status(const fs::path& base, const std::string& version, FileSystem& fs)> write;
    std::function<std::string(const fs::path& base)> content;
};

std::string masterContent(const fs::path& base) {
    std::string text;
    for (const Record& record : readAll(base)) text += *record.occurrence(10, 1) + "\n";
    return text;
}

const StoreCase kStores[] = {
    {"master file rewrite",
     [](const fs::path& base, const std::string& version, FileSystem& fs) {
         return rewriteDatabase(fs, base, records(version, version == "old" ? 3 : 5));
     },
     masterContent},
    {"career save through a space",
     [](const fs::path& base, const std::string& version, FileSystem& fs) {
         auto space = fs::exists(fs::path(base).concat(".mst")) ? Space::open(base, {}, fs) : Space::create(base, {}, fs);
         if (!space) return space.status();
         return space->rewrite(records(version, 2));
     },
     masterContent},
    {"inverted file built in memory",
     [](const fs::path& base, const std::string& version, FileSystem& fs) {
         return buildIndex(base, version, version == "old" ? 20 : 40, fs);
     },
     dictionary},
    {"inverted file built from run files",
     [](const fs::path& base, const std::string& version, FileSystem& fs) {
         return buildIndex(base, version, version == "old" ? 20 : 120, fs, 2048);
     },
     dictionary},
    {"inverted file rebuilt from its master file",
     [](const fs::path& base, const std::string& version, FileSystem& fs) {
         // The records change beforehand; only the index build meets the faults.
         if (Status rewritten = rewriteDatabase(FileSystem::real(), base, records(version, version == "old" ? 3 : 5));
             !rewritten)
             return rewritten;
         const fs::path fst = fs::path(base).concat(".fst");
         test::writeFile(fst, "1 4 v10\n");
         auto space = Space::open(base, {}, fs);
         if (!space) return space.status();
         return rebuildInvertedFile(*space, fst);
     },
     dictionary},
};

class StoreFaults : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreFaults, AFaultAtAnyStepLeavesTheOldOrTheNewContentAndNoStrayFiles) {
    const StoreCase& store = GetParam();
    std::string before, after;
    {
        test::TempDir dir;
        ASSERT_TRUE(store.write(dir / "db", "old", FileSystem::real()));
        before = store.content(dir / "db");
        ASSERT_TRUE(store.write(dir / "db", "new", FileSystem::real()));
        after = store.content(dir / "db");
        ASSERT_NE(before, after);
    }
    bool sawOld = false;
    for (int budget = 0;; ++budget) {
        test::TempDir dir;
        ASSERT_TRUE(store.write(dir / "db", "old", FileSystem::real()));
        FaultInjectingFileSystem faulty(FileSystem::real(), budget);
        const Status status = store.write(dir / "db", "new", faulty);

        const std::string found = store.content(dir / "db");  // the next user opens the store
        EXPECT_TRUE(found == before || found == after) << "after " << budget << " operations: " << found;
        EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>()) << "after " << budget << " operations";
        sawOld |= found == before;
        if (status) {
            EXPECT_EQ(found, after) << "a write that succeeded stored the new content";
            break;
        }
        EXPECT_FALSE(status.message().empty());
        ASSERT_LT(budget, 2000) << "the write never completes";
    }
    EXPECT_TRUE(sawOld);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreFaults, testing::ValuesIn(kStores), [](const auto& param) {
    std::string name;
    for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(InvertedFileBuild, AFaultOnARunFileFailsTheBuildSaysWhyAndKeepsTheOldIndex) {
    // Operation 0 creates the first run file, operation 1 writes it.
    const std::pair<int, const char*> faults[] = {{0, "Cannot create the temporary file"},
                                                  {1, "Cannot write the temporary file"}};
    for (const auto& [budget, message] : faults) {
        test::TempDir dir;
        ASSERT_TRUE(buildIndex(dir / "db", "old", 20, FileSystem::real()));
        const std::string before = dictionary(dir / "db");
        FaultInjectingFileSystem faulty(FileSystem::real(), budget);
        const Status status = buildIndex(dir / "db", "new", 120, faulty, 2048);
        ASSERT_FALSE(status) << budget;
        EXPECT_NE(status.message().find(message), std::string::npos) << status.message();
        EXPECT_EQ(dictionary(dir / "db"), before);
        EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>()) << "after " << budget << " operations";
    }
}

TEST(InvertedFileBuild, WritesAndReadsThroughTheGivenFileSystemOnly) {
    MemoryFileSystem memory;
    const fs::path base = "/nowhere/db";
    ASSERT_TRUE(buildIndex(base, "key", 120, memory, 2048));  // through run files
    EXPECT_FALSE(fs::exists("/nowhere"));
    EXPECT_TRUE(memory.exists("/nowhere/db.ifp"));
    auto file = InvertedFile::open(base, memory);
    ASSERT_TRUE(file) << file.message();
    std::ostringstream listed;
    ASSERT_TRUE(writeDictionaryListing(*file, "", listed));
    test::TempDir dir;
    ASSERT_TRUE(buildIndex(dir / "db", "key", 120, FileSystem::real()));
    EXPECT_EQ(listed.str(), dictionary(dir / "db"));
}

TEST(StoreWriteLock, AdmitsOneWriterAtATimeAndLetsItsOwnerInAgain) {
    test::TempDir dir;
    auto held = StoreWriteLock::acquire(FileSystem::real(), dir / "db");
    ASSERT_TRUE(held) << held.message();
    auto again = StoreWriteLock::acquire(FileSystem::real(), dir / "db");
    EXPECT_TRUE(again) << "the holding thread takes its own lock again";

    std::string otherThread;
    std::thread([&] {
        auto second = StoreWriteLock::acquire(FileSystem::real(), dir / "db", std::chrono::milliseconds(50));
        otherThread = second ? "acquired" : second.message();
        auto otherStore = StoreWriteLock::acquire(FileSystem::real(), dir / "other", std::chrono::milliseconds(50));
        if (!otherStore) otherThread += " / other store: " + otherStore.message();
    }).join();
    EXPECT_EQ(otherThread, "db is being changed by another program or window; try again when it has finished.");

    // Released only when the last of the owner's holds ends.
    { auto released = std::move(*again); }
    std::thread([&] {
        otherThread = StoreWriteLock::acquire(FileSystem::real(), dir / "db", std::chrono::milliseconds(50)) ? "acquired"
                                                                                                          : "refused";
    }).join();
    EXPECT_EQ(otherThread, "refused");
    { auto released = std::move(*held); }
    std::thread([&] {
        otherThread = StoreWriteLock::acquire(FileSystem::real(), dir / "db", std::chrono::milliseconds(50)) ? "acquired"
                                                                                                          : "refused";
    }).join();
    EXPECT_EQ(otherThread, "acquired");
}

// Runs a callback when a file whose name ends with `suffix` is created, as
// another program could act at that moment.
class CallbackFileSystem : public FileSystem {
public:
    CallbackFileSystem(std::string suffix, std::function<void()> callback)
        : m_suffix(std::move(suffix)), m_callback(std::move(callback)) {}

    Result<std::unique_ptr<File>> open(const fs::path& path, OpenMode mode) override {
        if (mode == OpenMode::Create && path.string().ends_with(m_suffix) && m_callback) std::exchange(m_callback, {})();
        return real().open(path, mode);
    }
    Status rename(const fs::path& from, const fs::path& to) override { return real().rename(from, to); }
    Status remove(const fs::path& path) override { return real().remove(path); }
    bool exists(const fs::path& path) override { return real().exists(path); }
    Status syncFolder(const fs::path& folder) override { return real().syncFolder(folder); }
    std::vector<fs::path> list(const fs::path& folder) override { return real().list(folder); }
    std::string identity(const fs::path& path) override { return real().identity(path); }
    Result<std::unique_ptr<FileLock>> tryLock(const fs::path& path, LockRange range, LockKind kind) override {
        return real().tryLock(path, range, kind);
    }

private:
    std::string m_suffix;
    std::function<void()> m_callback;
};

TEST(StoreReader, OpeningDuringASaveLeavesTheWritersFilesAlone) {
    test::TempDir dir;
    const fs::path base = dir / "db";
    ASSERT_TRUE(rewriteDatabase(FileSystem::real(), base, records("old", 3)));
    std::vector<Record> seenByReader;
    // While the new master file is being written, another window opens the store.
    CallbackFileSystem racing("~new.xrf", [&] { std::thread([&] { seenByReader = readAll(base); }).join(); });
    const Status saved = rewriteDatabase(racing, base, records("new", 4));
    ASSERT_TRUE(saved) << saved.message();
    EXPECT_EQ(seenByReader, records("old", 3));
    EXPECT_EQ(readAll(base), records("new", 4));
}

TEST(StoreReader, AnIndexOpenedDuringABuildIsTheOldOne) {
    test::TempDir dir;
    const fs::path base = dir / "db";
    ASSERT_TRUE(buildIndex(base, "old", 5, FileSystem::real()));
    const std::string before = dictionary(base);
    std::string seenByReader;
    CallbackFileSystem racing("~new.ifp", [&] { std::thread([&] { seenByReader = dictionary(base); }).join(); });
    ASSERT_TRUE(buildIndex(base, "new", 7, racing));
    EXPECT_EQ(seenByReader, before);
    EXPECT_NE(dictionary(base).find("new6"), std::string::npos) << dictionary(base);
}

TEST(StoreCommit, AWriterWhoseNewFilesVanishedFailsAndKeepsTheOldContent) {
    test::TempDir dir;
    const fs::path base = dir / "db";
    ASSERT_TRUE(rewriteDatabase(FileSystem::real(), base, records("old", 3)));
    // Something (an older program's recovery, a user) deleted a new file before the commit.
    auto writer = StoreWriteLock::acquire(FileSystem::real(), base);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(MasterFile::create(FileSystem::real(), fs::path(base).concat("~new")));
    fs::remove(fs::path(base).concat("~new.mst"));
    const Status committed = commitFileSet(FileSystem::real(), base, masterFileSet());
    ASSERT_FALSE(committed);
    EXPECT_EQ(committed.message(), "The new db.mst disappeared before it could be stored; db keeps its previous content.");
    EXPECT_FALSE(fs::exists(markerPath(base, masterFileSet())));
    EXPECT_EQ(readAll(base), records("old", 3));
}

TEST(StoreReader, FinishesACommittedChangeAndDiscardsAnUncommittedOne) {
    for (bool committed : {true, false}) {
        test::TempDir dir;
        const fs::path base = dir / "db";
        ASSERT_TRUE(rewriteDatabase(FileSystem::real(), base, records("old", 3)));
        ASSERT_TRUE(rewriteDatabase(FileSystem::real(), dir / "staged", records("new", 2)));
        // A writer killed after its new files were complete; with the marker, after its commit point.
        for (const char* extension : {".mst", ".xrf"})
            fs::rename(fs::path(dir / "staged").concat(extension), stagedPath(base, extension));
        if (committed) test::writeFile(markerPath(base, masterFileSet()), "");
        test::writeFile(dir / "db~run0.tmp", "scratch of a killed index build");
        test::writeFile(dir / "db.cnt.tmp", "new file of an index build from before commit markers");

        EXPECT_EQ(readAll(base), committed ? records("new", 2) : records("old", 3)) << committed;
        EXPECT_EQ(dictionary(base).substr(0, 12), "cannot open:");  // no index: its scratch files go
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"db.mst", "db.xrf", "db~lock", "staged~lock"}))
            << committed;
    }
}

}  // namespace
}  // namespace vb::isis
