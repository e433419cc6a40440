// Reading the reference master files of both layouts, and writing files that
// read back the same — in our reader, in the reference dumps and in Biblio::Isis.
#include "isis/master_dump.h"
#include "isis/master_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vb::isis {
namespace {

namespace fs = std::filesystem;

// The first line where two listings differ (a whole listing is too long to print).
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(a, lineA)), moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE) return {};
        if (lineA != lineE || moreA != moreE)
            return "line " + std::to_string(line) + ":\n  ours:      " + lineA.substr(0, 200) + "\n  reference: " + lineE.substr(0, 200);
    }
}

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
    EXPECT_EQ(firstDifference(*dump, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Vectors, VectorMasterFile, ::testing::ValuesIn(kVectorDatabases));

}  // namespace
}  // namespace vb::isis

namespace vb::isis {
namespace {

struct WrittenDatabase {
    const char* name;
    MasterLayout layout;
    const char* referenceFolder;  // where the reference tool's copy of the same records lies
};

std::ostream& operator<<(std::ostream& out, const WrittenDatabase& db) { return out << db.referenceFolder << "/" << db.name; }

const WrittenDatabase kWrittenDatabases[] = {
    {"three", MasterLayout::Aligned, "databases"},        {"sizes", MasterLayout::Aligned, "databases"},
    {"many", MasterLayout::Aligned, "databases"},         {"charset", MasterLayout::Aligned, "databases"},
    {"three", MasterLayout::Packed, "databases-packed"},  {"sizes", MasterLayout::Packed, "databases-packed"},
    {"many", MasterLayout::Packed, "databases-packed"},   {"charset", MasterLayout::Packed, "databases-packed"},
};

class WrittenMasterFile : public ::testing::TestWithParam<WrittenDatabase> {
protected:
    // Loads the reference listing into a new database of the wanted layout.
    fs::path load() {
        const WrittenDatabase& db = GetParam();
        m_expected = test::readFile(test::vectorsDir() / db.referenceFolder / (std::string(db.name) + ".expected.txt"));
        auto records = parseMasterDump(m_expected);
        EXPECT_TRUE(records) << records.message();
        fs::path base = m_dir / db.name;
        auto file = MasterFile::create(FileSystem::real(), base, {.layout = db.layout});
        EXPECT_TRUE(file) << file.message();
        if (!file || !records) return base;
        Status written = writeRecords(**file, *records);
        EXPECT_TRUE(written) << written.message();
        Status closed = (*file)->close();
        EXPECT_TRUE(closed) << closed.message();
        return base;
    }

    test::TempDir m_dir;
    std::string m_expected;
};

// Written in one pass, our files equal the reference tool's byte for byte in
// what the listing shows: control record, pointers, leaders and fields.
TEST_P(WrittenMasterFile, ListsLikeTheReferenceFile) {
    fs::path base = load();
    auto file = MasterFile::open(FileSystem::real(), base, {.readOnly = true});
    ASSERT_TRUE(file) << file.message();
    EXPECT_EQ((*file)->layout(), GetParam().layout);
    auto dump = dumpMasterFile(**file);
    ASSERT_TRUE(dump) << dump.message();
    EXPECT_EQ(firstDifference(*dump, m_expected), "");
}

// Biblio::Isis reads the packed layout only: it must see the same fields.
class PackedMasterFile : public WrittenMasterFile {};

TEST_P(PackedMasterFile, BiblioIsisReadsTheSameFields) {
    fs::path base = load();
    fs::path listing = m_dir / "biblio.txt";
    // One line per non-empty occurrence: MFN, tag, value in hex; tags in numeric order.
    std::string script =
        "use Biblio::Isis; my $db = Biblio::Isis->new(isisdb => $ARGV[0], include_deleted => 1) or die;"
        "for my $mfn (1 .. $db->count) { my $r = $db->fetch($mfn) or next;"
        " for my $tag (sort { $a <=> $b } keys %$r) { print \"$mfn $tag \", unpack('H*', $_), \"\\n\" for @{$r->{$tag}} } }";
    test::writeFile(m_dir / "read.pl", script);
    std::string command = "perl " + (m_dir / "read.pl").string() + " " + base.string() + " > " + listing.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto file = MasterFile::open(FileSystem::real(), base, {.readOnly = true});
    ASSERT_TRUE(file) << file.message();
    std::string expected;
    static const char kHex[] = "0123456789abcdef";
    for (Mfn mfn = 1; mfn < (*file)->nextMfn(); ++mfn) {
        auto record = (*file)->read(mfn);
        ASSERT_TRUE(record) << record.message();
        std::vector<Field> fields = record->fields();
        std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
        for (const Field& field : fields) {
            if (field.value.empty()) continue;
            expected += std::to_string(mfn) + " " + std::to_string(field.tag) + " ";
            for (unsigned char c : field.value) (expected += kHex[c >> 4]) += kHex[c & 15];
            expected += "\n";
        }
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(test::readFile(listing), expected);
}

INSTANTIATE_TEST_SUITE_P(Vectors, WrittenMasterFile, ::testing::ValuesIn(kWrittenDatabases));
INSTANTIATE_TEST_SUITE_P(Vectors, PackedMasterFile, ::testing::ValuesIn(kWrittenDatabases + 4, kWrittenDatabases + 8));

}  // namespace
}  // namespace vb::isis
