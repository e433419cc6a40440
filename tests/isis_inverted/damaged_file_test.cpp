// Damaged inverted files give an error that names the file; they never crash
// or loop.
#include <gtest/gtest.h>

#include <functional>

#include "isis/btree_layout.h"
#include "isis/inverted_file.h"
#include "isis/inverted_listing.h"
#include "isis/search_engine.h"
#include "support/test_support.h"

namespace vb::isis {
namespace {

struct Damage {
    const char* name;
    const char* extension;
    std::function<void(std::string&)> apply;
    const char* fileInMessage;
};

void putInt(std::string& bytes, std::size_t offset, std::int32_t value) {
    btree::PutI32Le(reinterpret_cast<unsigned char*>(bytes.data() + offset), value);
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, GivesAnErrorNamingTheFile) {
    test::TempDir dir;
    for (const char* extension : {".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"}) {
        auto from = test::vectorsDir() / "inverted" / "bib";
        from += extension;
        std::string bytes = test::readFile(from);
        if (std::string_view(extension) == GetParam().extension) GetParam().apply(bytes);
        test::writeFile(dir / (std::string("db") + extension), bytes);
    }
    std::string message;
    auto file = InvertedFile::open(dir / "db");
    if (!file) {
        message = file.message();
    } else {
        std::ostringstream listing;
        Status status = writeDictionaryListing(*file, "", listing);
        ASSERT_FALSE(status) << "the damage went unnoticed";
        message = status.message();
        // Searches may or may not reach the damage; they must end either way.
        (void)SearchEngine(*file).run("A$+B$+C$+D$+E$+L$+S$+T$+Y$");
    }
    EXPECT_NE(message.find(GetParam().fileInMessage), std::string::npos) << message;
}

// Offsets are those of the aligned reference files: leaf 1 of .l01 starts at
// 0, its first entry's info words at 12+12 and 12+16; block 1 of .ifp holds
// the first posting list header at 4+2·4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        Damage{"cntTruncated", ".cnt", [](std::string& b) { b.resize(30); }, "db.cnt"},
        Damage{"rootPastTheNodes", ".cnt", [](std::string& b) { putInt(b, 12, 99); }, "db.cnt"},
        Damage{"leafCountTooLarge", ".cnt", [](std::string& b) { putInt(b, 20, 500); }, "db.cnt"},
        Damage{"nodeKeyCount", ".n01", [](std::string& b) { b[4] = 40; }, "db.n01"},
        Damage{"nodePointsPastLeaves", ".n01", [](std::string& b) { putInt(b, 8 + 12, -77); }, "db.n01"},
        Damage{"leafKeyCount", ".l01", [](std::string& b) { b[4] = 11; }, "db.l01"},
        Damage{"leafChainLoops", ".l01", [](std::string& b) { putInt(b, 212 + 8, 1); }, "loop"},
        Damage{"postingsOutsideFile", ".l01", [](std::string& b) { putInt(b, 24, 900); }, "db.ifp"},
        Damage{"hugePostingCount", ".ifp", [](std::string& b) { putInt(b, 4 + 4 * 4, 0x7fffffff); }, "db.ifp"},
        Damage{"wrongBlockNumber", ".ifp", [](std::string& b) { putInt(b, 0, 7); }, "db.ifp"},
        Damage{"ifpTruncated", ".ifp", [](std::string& b) { b.resize(600); }, "db.ifp"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DamagedFile, MissingFileIsNamed) {
    test::TempDir dir;
    auto file = InvertedFile::open(dir / "nothing");
    ASSERT_FALSE(file);
    EXPECT_NE(file.message().find("nothing.cnt"), std::string::npos);
}

}  // namespace
}  // namespace vb::isis
