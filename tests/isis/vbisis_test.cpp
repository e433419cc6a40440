// The vbisis command-line tool: dump, load and count, as a user runs them.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

int run(const std::string& arguments) {
    std::string command = (vb::test::binDir() / "vbisis").string() + " " + arguments;
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Vbisis, DumpPrintsTheReferenceListingAndLoadRebuildsIt) {
    ASSERT_TRUE(fs::exists(vb::test::binDir() / "vbisis")) << "build the vbisis target first";
    vb::test::TempDir dir;
    const fs::path reference = vb::test::vectorsDir() / "databases" / "many";
    ASSERT_EQ(run("dump " + reference.string() + " > " + (dir / "dump.txt").string()), 0);
    const std::string expected = vb::test::readFile(vb::test::vectorsDir() / "databases" / "many.expected.txt");
    EXPECT_TRUE(vb::test::readFile(dir / "dump.txt") == expected);

    ASSERT_EQ(run("load --aligned " + (dir / "many").string() + " < " + (dir / "dump.txt").string()), 0);
    ASSERT_EQ(run("dump " + (dir / "many").string() + " > " + (dir / "again.txt").string()), 0);
    EXPECT_TRUE(vb::test::readFile(dir / "again.txt") == expected);
    ASSERT_EQ(run("count " + (dir / "many").string() + " > " + (dir / "count.txt").string()), 0);
    EXPECT_EQ(vb::test::readFile(dir / "count.txt"), "650\n");
}

TEST(Vbisis, ReportsBadInputWithAFailureStatus) {
    vb::test::TempDir dir;
    vb::test::writeFile(dir / "bad.txt", "record 1 active\nfield 1 5 too short\nend\neof\n");
    EXPECT_EQ(run("load " + (dir / "x").string() + " < " + (dir / "bad.txt").string() + " 2> " + (dir / "err.txt").string()), 1);
    EXPECT_NE(vb::test::readFile(dir / "err.txt").find("Line 2"), std::string::npos);
    vb::test::writeFile(dir / "empty.mst", "");
    vb::test::writeFile(dir / "empty.xrf", "");
    EXPECT_EQ(run("count " + (dir / "empty").string() + " 2> " + (dir / "err.txt").string()), 1);
    EXPECT_NE(vb::test::readFile(dir / "err.txt").find("empty.mst is damaged"), std::string::npos);
    EXPECT_EQ(run("frobnicate 2> /dev/null"), 2);
}

}  // namespace
