// Writing inverted files: what the reference files hold, written again in
// both layouts, reads back the same; the aligned postings file equals the
// reference byte for byte where the reference is defined; the builder's
// external merge gives the same files as an in-memory build.
#include <gtest/gtest.h>

#include <sstream>

#include "isis/inverted_builder.h"
#include "isis/inverted_file.h"
#include "isis/inverted_listing.h"
#include "isis/inverted_writer.h"
#include "isis/search_engine.h"
#include "support/test_support.h"
#include "vector_text.h"

namespace vb::isis {
namespace {

std::filesystem::path referenceBase(const char* name) { return test::vectorsDir() / "inverted" / name; }

std::string listing(const std::filesystem::path& base) {
    auto file = InvertedFile::open(base);
    EXPECT_TRUE(file) << file.message();
    if (!file) return {};
    std::ostringstream out;
    EXPECT_TRUE(writeDictionaryListing(*file, "", out));
    return out.str();
}

// Every (key, posting) of a reference file, fed to a builder.
Status copyInto(const std::filesystem::path& from, InvertedFileBuilder& builder) {
    auto file = InvertedFile::open(from);
    if (!file) return file.status();
    Status failure;
    Status walk = file->forEachTerm("", [&](const TermEntry& term) {
        auto postings = file->postingsAt(term.address);
        if (!postings) {
            failure = postings.status();
            return false;
        }
        // Last posting first: the builder must sort.
        for (auto it = postings->rbegin(); it != postings->rend(); ++it)
            if (failure = builder.add(term.key, *it); !failure) return false;
        return true;
    });
    return walk ? failure : walk;
}

std::string withExtension(const std::filesystem::path& base, const char* extension) {
    auto path = base;
    path += extension;
    return test::readFile(path);
}

class RewrittenReference : public ::testing::TestWithParam<const char*> {};

TEST_P(RewrittenReference, ListsTheSameDictionaryInBothLayouts) {
    test::TempDir dir;
    for (InvertedLayout layout : {InvertedLayout::Packed, InvertedLayout::Aligned}) {
        const auto base = dir / (layout == InvertedLayout::Packed ? "packed" : "aligned");
        InvertedFileBuilder builder(base, {layout, std::size_t{64} << 20, {}});
        ASSERT_TRUE(copyInto(referenceBase(GetParam()), builder));
        ASSERT_TRUE(builder.finish());
        auto file = InvertedFile::open(base);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->layout(), layout);
        EXPECT_EQ(listing(base), listing(referenceBase(GetParam())));
    }
}

TEST_P(RewrittenReference, AlignedPostingsFileEqualsTheReference) {
    test::TempDir dir;
    InvertedFileBuilder builder(dir / "db", {InvertedLayout::Aligned, std::size_t{64} << 20, {}});
    ASSERT_TRUE(copyInto(referenceBase(GetParam()), builder));
    ASSERT_TRUE(builder.finish());
    const std::string ours = withExtension(dir / "db", ".ifp");
    const std::string reference = withExtension(referenceBase(GetParam()), ".ifp");
    ASSERT_EQ(ours.size(), reference.size());
    EXPECT_EQ(ours, reference);
}

TEST_P(RewrittenReference, AnswersEverySearchLikeTheReference) {
    test::TempDir dir;
    InvertedFileBuilder builder(dir / "db");
    ASSERT_TRUE(copyInto(referenceBase(GetParam()), builder));
    ASSERT_TRUE(builder.finish());
    auto ours = InvertedFile::open(dir / "db");
    auto reference = InvertedFile::open(referenceBase(GetParam()));
    ASSERT_TRUE(ours && reference);
    auto casesPath = referenceBase(GetParam());
    casesPath += ".search.txt";
    for (const auto& c : test::readSearchCases(casesPath)) {
        auto a = SearchEngine(*ours).run(c.query);
        auto b = SearchEngine(*reference).run(c.query);
        ASSERT_TRUE(a && b) << c.query;
        EXPECT_EQ(a->hits, b->hits) << c.query;
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, RewrittenReference, ::testing::Values("bib", "chars", "many"));

// With no leaf split in the reference build (chars), all six aligned files
// equal the reference files except the leaf entries' two padding bytes,
// which the reference leaves as whatever was in memory.
TEST(RewrittenReferenceFiles, EqualTheReferenceWhereItsTreesAreFullySequential) {
    test::TempDir dir;
    InvertedFileBuilder builder(dir / "db", {InvertedLayout::Aligned, std::size_t{64} << 20, {}});
    ASSERT_TRUE(copyInto(referenceBase("chars"), builder));
    ASSERT_TRUE(builder.finish());
    for (const char* extension : {".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"}) {
        std::string ours = withExtension(dir / "db", extension);
        std::string reference = withExtension(referenceBase("chars"), extension);
        ASSERT_EQ(ours.size(), reference.size()) << extension;
        const std::string_view name(extension);
        if (name == ".l01" || name == ".l02") {
            const int tree = name == ".l01" ? 1 : 2;
            const std::size_t size = btree::leafSize(tree, InvertedLayout::Aligned);
            const std::size_t entry = btree::leafEntrySize(tree, InvertedLayout::Aligned);
            for (std::size_t leaf = 0; leaf + size <= ours.size(); leaf += size)
                for (std::size_t i = 0; i < 10; ++i) {
                    const std::size_t pad = leaf + 12 + i * entry + static_cast<std::size_t>(btree::keyLength(tree));
                    ours.replace(pad, 2, 2, '\0');
                    reference.replace(pad, 2, 2, '\0');
                }
        }
        EXPECT_EQ(ours, reference) << extension;
    }
}

TEST(InvertedFileBuilder, MergesRunFilesIntoTheSameFilesAsAnInMemoryBuild) {
    test::TempDir dir;
    InvertedFileBuilder inMemory(dir / "memory");
    InvertedFileBuilder spilled(dir / "spilled", {InvertedLayout::Packed, 2048, {}});
    ASSERT_TRUE(copyInto(referenceBase("many"), inMemory));
    ASSERT_TRUE(copyInto(referenceBase("many"), spilled));
    EXPECT_GT(spilled.runCount(), 5u);
    ASSERT_TRUE(inMemory.finish());
    ASSERT_TRUE(spilled.finish());
    for (const char* extension : {".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"})
        EXPECT_EQ(withExtension(dir / "memory", extension), withExtension(dir / "spilled", extension)) << extension;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "left over: " << entry.path();
}

TEST(InvertedFileBuilder, WritesAnEmptyIndexThatFindsNothing) {
    test::TempDir dir;
    InvertedFileBuilder builder(dir / "empty");
    ASSERT_TRUE(builder.finish());
    auto file = InvertedFile::open(dir / "empty");
    ASSERT_TRUE(file) << file.message();
    EXPECT_TRUE(file->postings("ANY")->empty());
    EXPECT_EQ(listing(dir / "empty"), "eof\n");
}

TEST(InvertedFileBuilder, RefusesPostingsTheFormatCannotHold) {
    test::TempDir dir;
    InvertedFileBuilder builder(dir / "db");
    EXPECT_FALSE(builder.add("KEY", {16777216, 1, 1, 1}));
    EXPECT_FALSE(builder.add("KEY", {0, 1, 1, 1}));
    EXPECT_FALSE(builder.add("KEY", {1, 70000, 1, 1}));
    EXPECT_FALSE(builder.add(std::string(31, 'K'), {1, 1, 1, 1}));
    EXPECT_TRUE(builder.add("KEY", {16777215, 1, 300, 70000}));
    ASSERT_TRUE(builder.finish());
    auto file = InvertedFile::open(dir / "db");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file->postings("KEY"), (PostingList{{16777215, 1, 255, 65535}}));
}

TEST(InvertedFileWriter, RejectsKeysOutOfOrderAndKeepsTheOldFiles) {
    test::TempDir dir;
    test::writeFile(dir / "db.cnt", "old");
    {
        auto writer = InvertedFileWriter::create(dir / "db");
        ASSERT_TRUE(writer);
        const PackedPosting posting = packPosting({1, 1, 1, 1});
        ASSERT_TRUE(writer->add("B", std::span(&posting, 1)));
        EXPECT_FALSE(writer->add("A", std::span(&posting, 1)));
        ASSERT_TRUE(writer->add("LONGER THAN TEN", std::span(&posting, 1)));
        EXPECT_FALSE(writer->add("C", std::span(&posting, 1)));
    }
    EXPECT_EQ(test::readFile(dir / "db.cnt"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "db.ifp.tmp"));
}

}  // namespace
}  // namespace vb::isis
