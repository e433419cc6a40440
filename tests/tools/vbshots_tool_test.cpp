// vbshots writes its pictures into the folder it is given, also when the
// folder is relative to where it was started (the program makes its data
// folder the current folder while it runs).
#include <gtest/gtest.h>

#include <filesystem>

#include "process_helpers.h"
#include "support/test_support.h"

namespace {

using vb::document::testing_support::programDir;
using vb::document::testing_support::run;

TEST(VbShots, WritesIntoARelativeFolder) {
    const vb::test::TempDir dir;
    const std::string command = "cd \"$0\" && HOME=\"$0\" XDG_CONFIG_HOME=\"$0/config\" exec \"$1\" pictures/of/today";
    const int status = run("sh", {"-c", command, dir.path().string(), (programDir() / "vbshots").string()}, dir / "out.txt",
                           dir / "err.txt");
    ASSERT_EQ(status, 0) << vb::test::readFile(dir / "err.txt");
    for (const char* picture : {"main-get_started.png", "main-career_report.png", "splash.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "pictures/of/today" / picture)) << picture;
}

}  // namespace
