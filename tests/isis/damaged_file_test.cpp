// Damaged master files give a clear "… is damaged: …" error, never a crash,
// a hang or a read out of range (the fuzz target covers the rest).
#include "isis/master_dump.h"
#include "isis/master_file.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace vb::isis {
namespace {

void put16(std::string& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& bytes, std::size_t at, std::int64_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Damage {
    const char* name;
    std::function<void(std::string& mst, std::string& xrf)> apply;
    const char* detail;  // part of the expected message
};

// Offsets in the aligned "three" database: record 1 starts at 64 (20-byte
// leader: mfrl at +4, base at +14, nvf at +16; directory from +20).
const Damage kDamages[] = {
    {"zero-length mst", [](std::string& mst, std::string&) { mst.clear(); }, "three.mst is damaged: the control record"},
    {"zero-length xrf", [](std::string&, std::string& xrf) { xrf.clear(); }, "three.mst is damaged: the cross-reference"},
    {"truncated mst", [](std::string& mst, std::string&) { mst.resize(300); }, "three.mst is damaged: the next free position"},
    {"record longer than the file", [](std::string& mst, std::string&) { put16(mst, 316 + 4, 400); },
     "three.mst is damaged: record 3 runs past the end"},
    {"garbage mst", [](std::string& mst, std::string&) { for (std::size_t i = 0; i < mst.size(); ++i) mst[i] = static_cast<char>(i * 37 + 11); },
     "three.mst is damaged:"},
    {"garbage xrf", [](std::string&, std::string& xrf) { for (std::size_t i = 0; i < xrf.size(); ++i) xrf[i] = static_cast<char>(i * 53 + 7); },
     "three.mst is damaged: block 1 of the cross-reference"},
    {"pointer past the end", [](std::string&, std::string& xrf) { put32(xrf, 8, 99 * 2048 + 64); },
     "three.mst is damaged: record 2 points past the end"},
    {"pointer to block 0", [](std::string&, std::string& xrf) { put32(xrf, 8, 100); }, "three.mst is damaged: record 2 points past the end"},
    {"pointer at another record", [](std::string&, std::string& xrf) { put32(xrf, 8, 2048 + 64); },
     "three.mst is damaged: record 2 points at a copy of record 1"},
    {"negative length", [](std::string& mst, std::string&) { put16(mst, 64 + 4, -40); }, "three.mst is damaged: record 1 has a negative length"},
    {"directory overruns its record", [](std::string& mst, std::string&) { put16(mst, 64 + 4, 40); },
     "three.mst is damaged: record 1 has a directory that overruns the record"},
    {"field outside its record", [](std::string& mst, std::string&) { put16(mst, 64 + 20 + 4, 500); },
     "three.mst is damaged: field 1 of record 1 lies outside the record"},
    {"directory size unlike the leader", [](std::string& mst, std::string&) { put16(mst, 64 + 16, 200); },
     "three.mst is damaged: record 1 has a leader of neither known layout"},
    {"huge next MFN", [](std::string& mst, std::string&) { put32(mst, 4, 0x7FFFFFFF); }, "three.mst is damaged: the next MFN"},
    {"next MFN beyond the xrf", [](std::string& mst, std::string&) { put32(mst, 4, 500); },
     "three.mst is damaged: the cross-reference file three.xrf is too short for 499 records"},
    {"next position outside the file", [](std::string& mst, std::string&) { put32(mst, 8, 40); },
     "three.mst is damaged: the next free position"},
    {"unknown status", [](std::string& mst, std::string&) { put16(mst, 64 + 18, 7); }, "three.mst is damaged: record 1 has the unknown status 7"},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, GivesAClearError) {
    MemoryFileSystem fs;
    std::string& mst = fs.contents("db/three.mst");
    std::string& xrf = fs.contents("db/three.xrf");
    mst = test::readFile(test::vectorsDir() / "databases" / "three.mst");
    xrf = test::readFile(test::vectorsDir() / "databases" / "three.xrf");
    ASSERT_FALSE(mst.empty());
    GetParam().apply(mst, xrf);

    std::string message;
    auto file = MasterFile::open(fs, "db/three", {.readOnly = true});
    if (!file) {
        message = file.message();
    } else {
        auto dump = dumpMasterFile(**file);
        ASSERT_FALSE(dump) << "the damage went unnoticed";
        message = dump.message();
    }
    EXPECT_NE(message.find(GetParam().detail), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(kDamages), [](const auto& damage) {
    std::string name = damage.param.name;
    for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace vb::isis
