// Spaces and shelves: record life cycle, shelf limits, legacy code page.
#include "isis/isis_application.h"
#include "isis/isis_temp_space.h"
#include "isis/master_file.h"
#include "isis/space.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::isis {
namespace {

namespace fs = std::filesystem;

class SpaceTest : public ::testing::Test {
protected:
    Space create() {
        auto space = Space::create(m_dir / "db");
        EXPECT_TRUE(space) << space.message();
        return std::move(space.value());
    }

    test::TempDir m_dir;
};

TEST_F(SpaceTest, NewRecordsAreWrittenReadBackAndCounted) {
    {
        Space space = create();
        EXPECT_EQ(space.recordCount(), 0);
        EXPECT_EQ(*space.newRecord(0), 1);
        ASSERT_TRUE(space.fieldUpdate(0, "a10§first§a20§^aSmith^bJohn§"));
        ASSERT_TRUE(space.write(0));
        EXPECT_EQ(*space.newRecord(0), 2);
        ASSERT_TRUE(space.update(0, "<30>second</30>\r\n"));
        ASSERT_TRUE(space.write(0));
    }
    auto reopened = Space::open(m_dir / "db");
    ASSERT_TRUE(reopened) << reopened.message();
    Space& space = *reopened;
    EXPECT_EQ(space.recordCount(), 2);
    EXPECT_EQ(space.control().nxtmfn, 3);
    ASSERT_TRUE(space.read(0, 1));
    EXPECT_EQ(space.mfn(0), 1);
    EXPECT_EQ(space.fieldCount(0), 2);
    EXPECT_EQ(space.tags(0), (std::vector<Tag>{10, 20}));
    EXPECT_EQ(space.field(0, 10, 1), "first");
    EXPECT_EQ(space.field(0, 10, 2), std::nullopt);
    EXPECT_EQ(space.subField(0, 20, 1, 'b'), "John");
    EXPECT_EQ(space.dump(0), "<10>first</10>\r\n<20>^aSmith^bJohn</20>\r\n");
    EXPECT_FALSE(space.read(0, 3));
    EXPECT_FALSE(space.read(0, 0));
    EXPECT_EQ(space.mfn(0), 1) << "a failed read leaves the shelf as it was";
    ASSERT_TRUE(space.put(0, Record(5)));
    ASSERT_TRUE(space.write(0));
    EXPECT_FALSE(space.read(0, 4)) << "MFN 4 was skipped: physically absent";
}

TEST_F(SpaceTest, ShelvesAreNumberedFromZeroAndIndependent) {
    Space space = create();
    space.setShelfCount(3);
    ASSERT_TRUE(space.newRecord(2));
    ASSERT_TRUE(space.fieldUpdate(2, "a1§on shelf two§"));
    ASSERT_TRUE(space.write(2));
    ASSERT_TRUE(space.read(1, 1));
    ASSERT_TRUE(space.dummy(2));
    EXPECT_EQ(space.mfn(2), 0);
    EXPECT_EQ(space.fieldCount(2), 0);
    EXPECT_FALSE(space.write(2)) << "a dummy record is bound to no MFN";
    EXPECT_EQ(space.field(1, 1, 1), "on shelf two");
    EXPECT_FALSE(space.read(3, 1));
    EXPECT_FALSE(space.fieldUpdate(-1, "d1"));

    Space other = create();
    ASSERT_TRUE(other.copyFrom(space, 1, 0));
    EXPECT_EQ(other.record(0), space.record(1));
}

TEST_F(SpaceTest, ShelfSizeLimitsEveryWayOntoTheShelf) {
    Space space = create();
    space.setShelfCount(2);
    ASSERT_TRUE(space.setShelfSize(1, 100));
    EXPECT_EQ(space.shelfSize(0), Space::kDefaultShelfSize);
    EXPECT_FALSE(space.setShelfSize(0, 40000));

    ASSERT_TRUE(space.newRecord(0));
    ASSERT_TRUE(space.fieldUpdate(0, "a1§" + std::string(8192 - 18 - 6, 'x') + "§"));  // exactly the default size
    EXPECT_EQ(Space::storedSize(space.record(0)), 8192);
    EXPECT_FALSE(space.fieldUpdate(0, "a2§y§")) << "one field more passes 8192 bytes";
    EXPECT_EQ(space.fieldCount(0), 1);
    ASSERT_TRUE(space.write(0));

    EXPECT_FALSE(space.read(1, 1)) << "8192 bytes do not fit on a 100-byte shelf";
    EXPECT_FALSE(space.copyFrom(space, 0, 1));
    EXPECT_FALSE(space.update(1, "<1>" + std::string(100, 'z') + "</1>"));
    EXPECT_EQ(space.fieldCount(1), 0);
}

TEST_F(SpaceTest, LegacyDatabaseIsConvertedFromAndToCodePage1252) {
    for (const char* extension : {".mst", ".xrf"})
        fs::copy_file(test::vectorsDir() / "databases" / (std::string("charset") + extension),
                      m_dir / (std::string("charset") + extension));
    auto legacy = Space::open(m_dir / "charset", {.encoding = TextEncoding::Windows1252});
    ASSERT_TRUE(legacy) << legacy.message();
    ASSERT_TRUE(legacy->read(0, 2));
    EXPECT_EQ(legacy->field(0, 1, 1), "São Paulo – Zürich – “quoted” – naïve – €100");

    ASSERT_TRUE(legacy->newRecord(0));
    ASSERT_TRUE(legacy->fieldUpdate(0, "a1§Œuvre ½ €§"));
    ASSERT_TRUE(legacy->write(0));
    auto raw = MasterFile::open(FileSystem::real(), m_dir / "charset", {.readOnly = true});
    ASSERT_TRUE(raw);
    EXPECT_EQ((*raw)->read(4)->fields().at(0).value, "\x8C" "uvre \xBD \x80");

    ASSERT_TRUE(legacy->newRecord(0));
    ASSERT_TRUE(legacy->fieldUpdate(0, "a1§東京§"));
    Status refused = legacy->write(0);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("code page 1252"), std::string::npos) << refused.message();
}

}  // namespace
}  // namespace vb::isis

namespace vb::isis {
namespace {

TEST(IsisApplication, OpensRelativeToItsFolderAndLogsFailures) {
    test::TempDir dir;
    IsisApplication app(dir.path());
    app.setLogFile("isislog.txt");
    EXPECT_FALSE(app.openSpace("missing"));
    EXPECT_FALSE(std::filesystem::exists(dir / "isislog.txt")) << "debug level 0 logs nothing";
    app.setDebugLevel(1);
    EXPECT_FALSE(app.openSpace("missing"));
    EXPECT_FALSE(app.logged(Status::failure("second problem")));
    EXPECT_EQ(test::readFile(dir / "isislog.txt"),
              "Cannot open " + (dir / "missing.mst").string() + ": No such file or directory\nsecond problem\n");

    ASSERT_TRUE(app.createSpace("sub-db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub-db.mst"));
    EXPECT_TRUE(app.openSpace("sub-db"));
    auto scratch = CIsisTempSpace::Create(app);
    ASSERT_TRUE(scratch) << scratch.message();
    EXPECT_EQ(scratch->Base().parent_path(), dir.path());
}

}  // namespace
}  // namespace vb::isis
