// The reference inverted files (aligned layout) read back exactly as their
// dictionary listings say.
#include <gtest/gtest.h>

#include <sstream>

#include "isis/inverted_file.h"
#include "isis/inverted_listing.h"
#include "support/test_support.h"
#include "vector_text.h"

namespace vb::isis {
namespace {

std::string listingWithoutComments(const std::filesystem::path& path) {
    std::string text;
    for (const std::string& line : test::vectorLines(path)) text += line + '\n';
    return text;
}

class ReferenceDictionary : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceDictionary, ListsEveryKeyAndPostingLikeTheReference) {
    const auto base = test::vectorsDir() / "inverted" / GetParam();
    auto file = InvertedFile::open(base);
    ASSERT_TRUE(file) << file.message();
    EXPECT_EQ(file->layout(), InvertedLayout::Aligned);
    std::ostringstream listing;
    ASSERT_TRUE(writeDictionaryListing(*file, "", listing));
    auto dict = base;
    dict += ".dict.txt";
    EXPECT_EQ(listing.str(), listingWithoutComments(dict));
}

INSTANTIATE_TEST_SUITE_P(Vectors, ReferenceDictionary, ::testing::Values("bib", "chars", "many"));

TEST(InvertedFileReader, FindsKeysInBothTreesAndStartsWalksAtAnyKey) {
    auto file = InvertedFile::open(test::vectorsDir() / "inverted" / "many");
    ASSERT_TRUE(file) << file.message();
    auto alpha = file->postings("ALPHA");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->size(), 92u);  // crosses an .ifp block
    auto longKey = file->postings("ITEM NUMBER 650");
    ASSERT_TRUE(longKey);
    ASSERT_EQ(longKey->size(), 1u);
    EXPECT_EQ(longKey->front(), (Posting{650, 3, 1, 1}));
    EXPECT_TRUE(file->postings("R0651")->empty());
    EXPECT_TRUE(file->postings("")->empty());

    std::vector<std::string> keys;
    ASSERT_TRUE(file->forEachTerm("R0648", [&](const TermEntry& term) {
        keys.push_back(term.key);
        return true;
    }));
    EXPECT_EQ(keys, (std::vector<std::string>{"R0648", "R0649", "R0650"}));
}

}  // namespace
}  // namespace vb::isis
