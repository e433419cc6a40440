// A whole-database rewrite interrupted at every step leaves the old or the
// new database, never a broken one.
#include "isis/database_rewrite.h"
#include "isis/master_file.h"
#include "isis/space.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::isis {
namespace {

std::vector<Record> records(const std::string& version, int count) {
    std::vector<Record> list;
    for (Mfn mfn = 1; mfn <= count; ++mfn) {
        Record record(mfn);
        record.add(10, version + " record " + std::to_string(mfn));
        record.add(20, std::string(static_cast<std::size_t>(200 * mfn), 'a' + static_cast<char>(mfn % 26)));
        list.push_back(record);
    }
    return list;
}

std::vector<Record> readAll(MasterFile& file) {
    std::vector<Record> list;
    for (Mfn mfn = 1; mfn < file.nextMfn(); ++mfn) {
        auto record = file.read(mfn);
        EXPECT_TRUE(record) << record.message();
        if (record) list.push_back(*record);
    }
    return list;
}

TEST(DatabaseRewrite, InterruptedAtEveryStepLeavesTheOldOrTheNewDatabase) {
    const std::vector<Record> before = records("old", 3), after = records("new", 5);
    bool sawOld = false, sawNew = false;
    for (int budget = 0;; ++budget) {
        test::TempDir dir;
        const auto base = dir / "career";
        ASSERT_TRUE(rewriteDatabase(FileSystem::real(), base, before));

        FaultInjectingFileSystem faulty(FileSystem::real(), budget);
        Status status = rewriteDatabase(faulty, base, after);

        // "Restart": open with the real file system, as the next run would.
        auto file = MasterFile::open(FileSystem::real(), base);
        ASSERT_TRUE(file) << "after " << budget << " operations: " << file.message();
        std::vector<Record> found = readAll(**file);
        EXPECT_TRUE(found == before || found == after) << "after " << budget << " operations";
        sawOld |= found == before;
        sawNew |= found == after;
        for (const char* leftover : {"career~new.mst", "career~new.xrf", "career~commit"})
            EXPECT_FALSE(std::filesystem::exists(dir / leftover)) << leftover << " after " << budget << " operations";
        if (status) {
            EXPECT_EQ(found, after);
            EXPECT_FALSE(faulty.failed());
            break;
        }
        EXPECT_TRUE(faulty.failed()) << status.message();
        ASSERT_LT(budget, 100) << "the rewrite never completes";
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

TEST(DatabaseRewrite, SpaceGoesOnWithTheRewrittenDatabase) {
    test::TempDir dir;
    auto space = Space::create(dir / "pkg");
    ASSERT_TRUE(space);
    ASSERT_TRUE(space->newRecord(0));
    ASSERT_TRUE(space->fieldUpdate(0, "a1§old§"));
    ASSERT_TRUE(space->write(0));
    ASSERT_TRUE(space->rewrite(records("new", 2)));
    EXPECT_EQ(space->recordCount(), 2);
    ASSERT_TRUE(space->read(0, 1));
    EXPECT_EQ(space->field(0, 10, 1), "new record 1");
    EXPECT_EQ(*space->newRecord(0), 3);
}

}  // namespace
}  // namespace vb::isis
