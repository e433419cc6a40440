// How writes lay records out: new copies, in-place rewrites, deletions,
// skipped MFNs and the size limits.
#include "isis/master_file.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::isis {
namespace {

Record makeRecord(Mfn mfn, std::string text, RecordStatus status = RecordStatus::Active) {
    Record record(mfn);
    record.add(1, std::move(text));
    record.setStatus(status);
    return record;
}

class MasterUpdate : public ::testing::TestWithParam<MasterLayout> {
protected:
    std::unique_ptr<MasterFile> create() {
        auto file = MasterFile::create(FileSystem::real(), m_dir / "db", {.layout = GetParam()});
        EXPECT_TRUE(file) << file.message();
        return std::move(file.value());
    }
    std::unique_ptr<MasterFile> reopen(std::unique_ptr<MasterFile>& file) {
        EXPECT_TRUE(file->close());
        file.reset();
        auto reopened = MasterFile::open(FileSystem::real(), m_dir / "db");
        EXPECT_TRUE(reopened) << reopened.message();
        EXPECT_EQ((*reopened)->layout(), GetParam());
        return std::move(reopened.value());
    }
    StoredRecord stored(MasterFile& file, Mfn mfn) {
        auto record = file.readStored(mfn);
        EXPECT_TRUE(record) << record.message();
        return record ? *record : StoredRecord{};
    }

    test::TempDir m_dir;
};

TEST_P(MasterUpdate, PendingRecordIsRewrittenInPlaceOnlyWhenNotLonger) {
    auto file = create();
    ASSERT_TRUE(file->write(makeRecord(1, "first version, long")));
    ASSERT_TRUE(file->write(makeRecord(2, "other")));
    const StoredRecord original = stored(*file, 1);

    ASSERT_TRUE(file->write(makeRecord(1, "shorter")));
    StoredRecord shorter = stored(*file, 1);
    EXPECT_EQ(shorter.xrf.raw, original.xrf.raw) << "written in place";
    EXPECT_EQ(shorter.record.fields().at(0).value, "shorter");

    ASSERT_TRUE(file->write(makeRecord(1, "a version longer than the first one")));
    StoredRecord longer = stored(*file, 1);
    EXPECT_GT(longer.xrf.block() * 512 + longer.xrf.offset(), stored(*file, 2).xrf.block() * 512 + stored(*file, 2).xrf.offset())
        << "appended after record 2";
    EXPECT_TRUE(longer.xrf.isNew());
    EXPECT_EQ(longer.leader.mfbwb, 0) << "a record never inverted has no back pointer";

    file = reopen(file);
    EXPECT_EQ(stored(*file, 1).record.fields().at(0).value, "a version longer than the first one");
    EXPECT_EQ(stored(*file, 2).record.fields().at(0).value, "other");
}

// As the reference "history" database shows: after an inversion, the first
// new copy points back at the inverted one, and later copies keep that pointer.
TEST_P(MasterUpdate, CopiesAfterAnInversionPointBackAtTheInvertedCopy) {
    auto file = create();
    ASSERT_TRUE(file->write(makeRecord(1, "inverted copy")));
    ASSERT_TRUE(file->write(makeRecord(2, "deleted later")));
    const XrfEntry inverted = stored(*file, 1).xrf;
    file->markInverted();
    file = reopen(file);
    EXPECT_FALSE(stored(*file, 1).xrf.pending());

    ASSERT_TRUE(file->write(makeRecord(1, "second copy, longer")));
    ASSERT_TRUE(file->write(makeRecord(1, "third copy, longer still")));
    ASSERT_TRUE(file->write(makeRecord(2, "deleted later", RecordStatus::LogicallyDeleted)));
    file = reopen(file);
    const StoredRecord current = stored(*file, 1);
    EXPECT_TRUE(current.xrf.isModified());
    EXPECT_FALSE(current.xrf.isNew());
    EXPECT_EQ(current.leader.mfbwb, inverted.block());
    EXPECT_EQ(current.leader.mfbwp, inverted.offset());
    EXPECT_EQ(current.record.fields().at(0).value, "third copy, longer still");
    const StoredRecord deleted = stored(*file, 2);
    EXPECT_TRUE(deleted.xrf.deleted());
    EXPECT_TRUE(deleted.xrf.isModified());
    EXPECT_NE(deleted.leader.mfbwb, 0) << "deleting after an inversion writes a new copy with a back pointer";
}

TEST_P(MasterUpdate, DeletionAndSkippedMfns) {
    auto file = create();
    ASSERT_TRUE(file->write(makeRecord(1, "kept")));
    ASSERT_TRUE(file->write(makeRecord(4, "written directly")));
    ASSERT_TRUE(file->write(makeRecord(1, "kept", RecordStatus::LogicallyDeleted)));
    file = reopen(file);
    EXPECT_EQ(file->nextMfn(), 5);
    StoredRecord deleted = stored(*file, 1);
    EXPECT_EQ(deleted.record.status(), RecordStatus::LogicallyDeleted);
    EXPECT_LT(deleted.xrf.raw, 0);
    EXPECT_EQ(deleted.leader.status, 1);
    EXPECT_EQ(deleted.record.fields().at(0).value, "kept") << "a deleted record stays readable";
    for (Mfn mfn : {2, 3}) {
        StoredRecord absent = stored(*file, mfn);
        EXPECT_EQ(absent.record.status(), RecordStatus::Absent);
        EXPECT_EQ(absent.xrf.raw, XrfEntry::kAbsent);
    }
    ASSERT_TRUE(file->write(makeRecord(1, "undeleted")));
    EXPECT_EQ(stored(*file, 1).record.status(), RecordStatus::Active);
    EXPECT_FALSE(file->write(makeRecord(0, "no MFN")));
    EXPECT_FALSE(file->write(makeRecord(2, "", RecordStatus::Absent)));
}

TEST_P(MasterUpdate, XrfGrowsPastOneBlock) {
    auto file = create();
    for (Mfn mfn = 1; mfn <= 300; ++mfn) ASSERT_TRUE(file->write(makeRecord(mfn, "record " + std::to_string(mfn))));
    file = reopen(file);
    EXPECT_EQ(test::readFile(m_dir / "db.xrf").size(), 3u * 512);
    for (Mfn mfn : {1, 127, 128, 254, 255, 300})
        EXPECT_EQ(stored(*file, mfn).record.fields().at(0).value, "record " + std::to_string(mfn));
}

TEST_P(MasterUpdate, RecordLongerThanTheFormatAllowsIsRefused) {
    auto file = create();
    Record big(1);
    big.add(1, std::string(32767, 'x'));
    Status refused = file->write(big);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("32767"), std::string::npos) << refused.message();
    EXPECT_EQ(file->nextMfn(), 1);
}

// The control record says the next record goes into the last addressable
// block; the file is sparse, so this costs no disk space.
TEST_P(MasterUpdate, WriteThatWouldPassTwoToTheTwentyBlocksLeavesTheFileAsItWas) {
    auto file = create();
    ASSERT_TRUE(file->write(makeRecord(1, "first")));
    ASSERT_TRUE(file->close());
    file.reset();
    const std::int64_t lastBlock = MasterFile::kMaxBlocks - 1;
    {
        auto raw = FileSystem::real().open(m_dir / "db.mst", OpenMode::ReadWrite);
        ASSERT_TRUE(raw);
        ASSERT_TRUE((*raw)->truncate(static_cast<std::uint64_t>(lastBlock) * 512));
        std::string position;
        for (int shift = 0; shift < 32; shift += 8) position += static_cast<char>((lastBlock >> shift) & 0xFF);
        position += {static_cast<char>(401 & 0xFF), static_cast<char>(401 >> 8)};
        ASSERT_TRUE((*raw)->write(8, position));  // nxtmfb = last block, nxtmfp = 401
    }
    auto opened = MasterFile::open(FileSystem::real(), m_dir / "db");
    ASSERT_TRUE(opened) << opened.message();
    const auto sizeBefore = std::filesystem::file_size(m_dir / "db.mst");

    ASSERT_TRUE((*opened)->write(makeRecord(2, "fits in the last block")));
    Status refused = (*opened)->write(makeRecord(3, std::string(200, 'y')));
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("2^20 blocks"), std::string::npos) << refused.message();
    ASSERT_TRUE((*opened)->close());
    opened->reset();
    auto reread = MasterFile::open(FileSystem::real(), m_dir / "db");
    ASSERT_TRUE(reread) << reread.message();
    EXPECT_EQ((*reread)->nextMfn(), 3);
    EXPECT_EQ((*reread)->read(2)->fields().at(0).value, "fits in the last block");
    EXPECT_EQ(std::filesystem::file_size(m_dir / "db.mst"), sizeBefore);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MasterUpdate, ::testing::Values(MasterLayout::Packed, MasterLayout::Aligned),
                         [](const auto& layout) { return layout.param == MasterLayout::Packed ? "Packed" : "Aligned"; });

}  // namespace
}  // namespace vb::isis
