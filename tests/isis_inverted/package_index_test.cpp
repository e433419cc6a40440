// Package-shaped databases indexed through the program's field selection
// table: RebuildInvertedFile, ReadFirstHit with its result codes and the
// search log flush; and FST formats run by the display-format language on
// the reference databases.
#include <gtest/gtest.h>

#include <sstream>

#include "isis/fst_format.h"
#include "isis/inverted_builder.h"
#include "isis/inverted_listing.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_file.h"
#include "isis/search_first_hit.h"
#include "isis/space.h"
#include "support/test_support.h"
#include "vector_text.h"

namespace vb::isis {
namespace {

// Exactly what the program writes to "dispatch.fst".
constexpr const char* kDispatchFst =
    "999     0       v999/\r\n1\t0\t'Para saltar el bug de la dll que necesita los 2 btrees'";
constexpr const char* kLiteralKey = "PARA SALTAR EL BUG DE LA DLL Q";

class PackageDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(m_dir / "dispatch.fst", kDispatchFst);
        auto space = Space::create(m_dir / "package");
        ASSERT_TRUE(space) << space.message();
        m_space.emplace(std::move(*space));
        m_space->setShelfCount(2);
        addRecord({{999, "h"}, {910, "^g20261212^e20261213"}, {920, "3"}, {998, "0"}});
        addRecord({{999, "lnk"}, {711, "17"}, {711, "4"}});
        addRecord({{999, "txt"}, {10, "Own Company"}});
    }

    void addRecord(std::vector<Field> fields) {
        auto mfn = m_space->newRecord(0);
        ASSERT_TRUE(mfn);
        Record record(*mfn);
        for (Field& field : fields) record.add(field.tag, std::move(field.value));
        ASSERT_TRUE(m_space->put(0, std::move(record)));
        ASSERT_TRUE(m_space->write(0));
    }

    Result<InvertedFile> rebuild() {
        if (Status status = rebuildInvertedFile(*m_space, m_dir / "dispatch.fst"); !status) return status.error();
        return InvertedFile::open(m_dir / "package");
    }

    test::TempDir m_dir;
    std::optional<Space> m_space;
};

TEST_F(PackageDatabase, DispatchTableFillsBothKeyTrees) {
    auto index = rebuild();
    ASSERT_TRUE(index) << index.message();
    std::ostringstream listing;
    ASSERT_TRUE(writeDictionaryListing(*index, "", listing));
    EXPECT_EQ(listing.str(),
              "term 1 1 H\npost 1 999 1 1\n"
              "term 1 1 LNK\npost 2 999 1 1\n"
              "term 2 3 PARA SALTAR EL BUG DE LA DLL Q\npost 1 1 1 1\npost 2 1 1 1\npost 3 1 1 1\n"
              "term 1 1 TXT\npost 3 999 1 1\neof\n");
    EXPECT_EQ(index->postings(kLiteralKey)->size(), 3u);
}

TEST_F(PackageDatabase, ReadFirstHitPutsTheRecordOnTheShelfOrReportsWhy) {
    auto index = rebuild();
    ASSERT_TRUE(index) << index.message();
    SearchSession session;
    struct Case {
        const char* expression;
        int code;
        Mfn shelfMfn;  // what shelf 1 holds afterwards
    };
    ASSERT_TRUE(m_space->read(1, 3));
    const Case cases[] = {
        {"lnk", kFirstHitFound, 2}, {"h", kFirstHitFound, 1},        {"txt/(999)", kFirstHitFound, 3},
        {"h/(1)", kFirstHitNone, 3}, {"nothing", kFirstHitNone, 3}, {"h+", kFirstHitSearchFailed, 3},
    };
    Mfn expectedShelf = 3;
    for (const Case& c : cases) {
        if (c.code == kFirstHitFound) expectedShelf = c.shelfMfn;
        EXPECT_EQ(readFirstHit(session, *m_space, &*index, 1, c.expression), c.code) << c.expression;
        EXPECT_EQ(m_space->mfn(1), expectedShelf) << c.expression;
    }
    EXPECT_EQ(readFirstHit(session, *m_space, nullptr, 1, "h"), kFirstHitSearchFailed);
}

TEST_F(PackageDatabase, ReadFirstHitReportsAHitItCannotRead) {
    // An index that names record 40 of a three-record database.
    InvertedFileBuilder builder(m_dir / "stale");
    ASSERT_TRUE(builder.add("GONE", {40, 999, 1, 1}));
    ASSERT_TRUE(builder.finish());
    auto stale = InvertedFile::open(m_dir / "stale");
    ASSERT_TRUE(stale);
    SearchSession session;
    EXPECT_EQ(readFirstHit(session, *m_space, &*stale, 0, "GONE"), kFirstHitUnreadable);
}

TEST_F(PackageDatabase, RebuildAfterAChangeFindsTheNewRecordAndDropsDeletedOnes) {
    ASSERT_TRUE(rebuild());
    addRecord({{999, "txt"}, {10, "Second"}});
    ASSERT_TRUE(m_space->read(0, 3));
    Record deleted = m_space->record(0);
    deleted.setStatus(RecordStatus::LogicallyDeleted);
    ASSERT_TRUE(m_space->put(0, deleted));
    ASSERT_TRUE(m_space->write(0));
    auto index = rebuild();
    ASSERT_TRUE(index);
    SearchSession session;
    EXPECT_EQ(readFirstHit(session, *m_space, &*index, 0, "txt"), kFirstHitFound);
    EXPECT_EQ(m_space->mfn(0), 4);
}

TEST_F(PackageDatabase, LookupsFlushTheSearchLogOncePast9000Searches) {
    auto index = rebuild();
    ASSERT_TRUE(index);
    SearchSession session;
    for (int i = 0; i < kSearchLogFlushAfter; ++i) ASSERT_TRUE(session.search(*index, "h"));
    EXPECT_EQ(session.log().size(), 9000u);
    EXPECT_EQ(readFirstHit(session, *m_space, &*index, 0, "h"), kFirstHitFound);
    EXPECT_TRUE(session.log().empty());
    EXPECT_EQ(session.lastNumber(), 9001);
}

TEST_F(PackageDatabase, RebuildReportsABadTable) {
    test::writeFile(m_dir / "bad.fst", "1 0 v1\n2 0 if then fi(\n");
    EXPECT_FALSE(rebuildInvertedFile(*m_space, m_dir / "bad.fst"));
    EXPECT_FALSE(rebuildInvertedFile(*m_space, m_dir / "missing.fst"));
}

// The reference databases indexed with their own tables: the dictionary we
// build equals the reference one, so every search answers alike.
class ReferenceIndexing : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceIndexing, BuildsTheReferenceDictionary) {
    test::TempDir dir;
    const auto reference = test::vectorsDir() / "inverted" / GetParam();
    for (const char* extension : {".mst", ".xrf"}) {
        auto from = reference;
        from += extension;
        test::writeFile(dir / (std::string("db") + extension), test::readFile(from));
    }
    auto fst = reference, stw = reference;
    fst += ".fst";
    stw += ".stw";
    auto table = FieldSelectionTable::parse(test::readFile(fst));
    ASSERT_TRUE(table);
    const StopWords stopWords =
        std::filesystem::exists(stw) ? StopWords::parse(test::readFile(stw)) : StopWords();
    auto indexer = FstIndexer::create(std::move(*table), stopWords, displayFormatCompiler());
    ASSERT_TRUE(indexer) << indexer.message();
    auto master = MasterFile::open(FileSystem::real(), dir / "db", {.readOnly = true});
    ASSERT_TRUE(master);
    InvertedFileBuilder::Options options;
    options.layout = InvertedLayout::Aligned;
    ASSERT_TRUE(buildInvertedFile(**master, *indexer, dir / "db", options));

    auto ours = InvertedFile::open(dir / "db");
    ASSERT_TRUE(ours);
    std::ostringstream listing;
    ASSERT_TRUE(writeDictionaryListing(*ours, "", listing));
    auto dict = reference;
    dict += ".dict.txt";
    std::string expected;
    for (const auto& line : test::vectorLines(dict)) expected += line + '\n';
    EXPECT_EQ(listing.str(), expected);
    // Same keys and postings: the aligned postings file is the reference's.
    auto ifp = reference;
    ifp += ".ifp";
    EXPECT_EQ(test::readFile(dir / "db.ifp"), test::readFile(ifp));
}

INSTANTIATE_TEST_SUITE_P(Vectors, ReferenceIndexing, ::testing::Values("bib", "chars", "many"));

}  // namespace
}  // namespace vb::isis
