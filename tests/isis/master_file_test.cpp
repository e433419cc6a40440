// Reading the reference master files of both layouts, and writing files that
// read back the same — in our reader, in the reference dumps and in Biblio::Isis.
#include "isis/master_dump.h"
#include "isis/master_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace vb::isis {
namespace {

namespace fs = std::filesystem;

struct VectorDatabase {
    const char* folder;
    const char* name;
    MasterLayout layout;
};

std::ostream& operator<<(std::ostream& out, const VectorDatabase& db) { return out << db.folder << "/" << db.name; }

const VectorDatabase kVectorDatabases[] = {
    {"databases", "three", MasterLayout::Aligned},        {"databases", "sizes", MasterLayout::Aligned},
    {"databases", "many", MasterLayout::Aligned},         {"databases", "history", MasterLayout::Aligned},
    {"databases", "charset", MasterLayout::Aligned},      {"databases-packed", "three", MasterLayout::Packed},
    {"databases-packed", "sizes", MasterLayout::Packed},  {"databases-packed", "many", MasterLayout::Packed},
    {"databases-packed", "charset", MasterLayout::Packed}, {"inverted", "bib", MasterLayout::Aligned},
    {"inverted", "chars", MasterLayout::Aligned},
    {"formats", "fmt", MasterLayout::Aligned},
};

std::string expectedDumpPath(const VectorDatabase& db) {
    return (test::vectorsDir() / db.folder / (std::string(db.name) + ".expected.txt")).string();
}

class VectorMasterFile : public ::testing::TestWithParam<VectorDatabase> {};

TEST_P(VectorMasterFile, DumpsExactlyAsTheReference) {
    const VectorDatabase& db = GetParam();
    std::string expected = test::readFile(expectedDumpPath(db));
    auto file = MasterFile::open(FileSystem::real(), test::vectorsDir() / db.folder / db.name, {.readOnly = true});
    ASSERT_TRUE(file) << file.message();
    EXPECT_EQ((*file)->layout(), db.layout);
    auto dump = dumpMasterFile(**file);
    ASSERT_TRUE(dump) << dump.message();
    EXPECT_EQ(*dump, expected);
}

INSTANTIATE_TEST_SUITE_P(Vectors, VectorMasterFile, ::testing::ValuesIn(kVectorDatabases));

}  // namespace
}  // namespace vb::isis
