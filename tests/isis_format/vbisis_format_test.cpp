// "vbisis format DB MFN FORMAT|@FILE" as a designer runs it: the exact bytes
// on standard output, errors with their position on standard error.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome vbisisFormat(const std::string& arguments) {
    vb::test::TempDir dir;
    const std::string command = (vb::test::binDir() / "vbisis").string() + " format " +
                                (vb::test::vectorsDir() / "formats" / "fmt").string() + " " + arguments + " > " +
                                (dir / "out").string() + " 2> " + (dir / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, vb::test::readFile(dir / "out"),
            vb::test::readFile(dir / "err")};
}

class VbisisFormat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(vb::test::binDir() / "vbisis")) << "build the vbisis target first";
    }
};

TEST_F(VbisisFormat, WritesExactlyTheFormattedBytes) {
    const Outcome outcome = vbisisFormat("1 \"mdl,(v30/)\"");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "one.  \ntwo.  \nthree.  \n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(VbisisFormat, LooksKeysUpInTheDatabasesInvertedFile) {
    const Outcome outcome = vbisisFormat("1 \"f(npost('THE'),1,0),'/',ref(l('seventh'),v20)\"");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "3/Seventh");
}

TEST_F(VbisisFormat, ReadsTheFormatFromAFile) {
    vb::test::TempDir dir;
    vb::test::writeFile(dir / "card.pft", "ref(2,v20),' / ',\nv10^a\n");
    const Outcome outcome = vbisisFormat("1 @" + (dir / "card.pft").string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Second record / Smith");
}

TEST_F(VbisisFormat, ReportsErrorsWithTheirPositionAndStatusOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 \"if p(v20) 'x' fi\"", "column 11"},
        {"9 v20", "Record 9 does not exist"},
        {"x v20", "not a record number"},
        {"1 @/no/such/file.pft", "cannot read the format file"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = vbisisFormat(arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
    }
}

}  // namespace
