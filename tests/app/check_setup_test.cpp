// Runs the built program the way ./run.sh --check-setup does, against a
// temporary data root and a temporary settings folder.
#include "app/process_output.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::app {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> RunCheckSetup(const test::TempDir& home, const fs::path& dataRoot) {
    return RunForOutput({"env", "XDG_CONFIG_HOME=" + (home / "config").string(), "VITABROOK_DATA=",
                         (test::binDir() / "vitabrook").string(), "--check-setup", "--data-dir", dataRoot.string()});
}

TEST(CheckSetupTest, CreatesThePackagesFolderAndWritesDispatchFst) {
    test::TempDir home;
    const fs::path root = home / "data root";
    test::writeFile(root / "tree.dat", "stale");
    test::writeFile(root / "skills.dat", "stale");
    test::writeFile(root / "pfts.rar", "stale");
    test::writeFile(root / "dispatch.fst", "old content that is longer than the new one ........................");

    auto output = RunCheckSetup(home, root);
    ASSERT_TRUE(output.has_value());
    EXPECT_NE(output->find(root.string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(root / "d"));
    EXPECT_EQ(test::readFile(root / "dispatch.fst"),
              "999     0       v999/\r\n1\t0\t'Para saltar el bug de la dll que necesita los 2 btrees'");
    for (const char* cache : {"tree.dat", "skills.dat", "pfts.rar"}) EXPECT_FALSE(fs::exists(root / cache)) << cache;

    const fs::path settingsFile = home / "config/Quenmark/Vitabrook.conf";
    ASSERT_TRUE(fs::exists(settingsFile));
    EXPECT_NE(test::readFile(settingsFile).find("ordMainWidth=dword:9525"), std::string::npos);

    // A second start finds everything in place.
    EXPECT_TRUE(RunCheckSetup(home, root).has_value());
}

TEST(CheckSetupTest, FailsWhenThePackagesFolderCannotBeMade) {
    test::TempDir home;
    test::writeFile(home / "root/d", "a file where the folder should be");
    EXPECT_FALSE(RunCheckSetup(home, home / "root").has_value());
}

}  // namespace
}  // namespace vb::app
