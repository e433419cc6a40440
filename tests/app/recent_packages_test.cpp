#include "app/recent_packages.h"

#include "app_test_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::app {
namespace {

using foundation::MemorySettings;
using foundation::SettingValue;
using namespace std::string_literals;

class RecentPackagesTest : public ::testing::Test {
protected:
    RecentPackagesTest() {
        store.CreateSection("Conf");
        store.CreateSection("Mru");
    }
    void Store(std::vector<std::string> values) {
        for (std::size_t i = 0; i < values.size(); ++i) store.Write("Mru", "sPrj" + std::to_string(i + 1), values[i]);
    }
    std::vector<std::string> Names() const { return recent.List().Items(); }

    MemorySettings store;
    AppSettings settings{store};
    testing::KnownPackages packages{{"A", "B", "C", "D", "E", "Acme", "Job7", "B1"}};
    RecentPackages recent{settings, packages};
};

TEST_F(RecentPackagesTest, LoadTrimsAndDropsBlankAndStaleEntries) {
    Store({"  A  \0"s, " \0"s, "Gone\0"s, "B\0junk"s});
    recent.LoadRecentPackages();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RecentPackagesTest, ReopeningTheThirdSwapsItWithTheFirst) {
    Store({"A\0"s, "B\0"s, "C\0"s, "D\0"s});
    recent.LoadRecentPackages();
    recent.AddRecentPackage("C");
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "B", "A", "D"}));
    recent.AddRecentPackage("C");
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "B", "A", "D"}));
}

TEST_F(RecentPackagesTest, AFifthPackageDropsTheOldest) {
    Store({"A\0"s, "B\0"s, "C\0"s, "D\0"s});
    recent.LoadRecentPackages();
    recent.AddRecentPackage("E");
    EXPECT_EQ(Names(), (std::vector<std::string>{"E", "A", "B", "C"}));
}

TEST_F(RecentPackagesTest, NamesAreMatchedAsPatterns) {
    Store({"B1\0"s, "Acme\0"s, "Job7\0"s});
    recent.LoadRecentPackages();
    recent.AddRecentPackage("Job#");  // matches Job7, which moves up
    EXPECT_EQ(Names(), (std::vector<std::string>{"Job7", "Acme", "B1"}));
    recent.RemoveRecentPackage("B?");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Job7", "Acme"}));
    recent.RemoveRecentPackage("acme");  // case-sensitive: nothing matches
    EXPECT_EQ(Names(), (std::vector<std::string>{"Job7", "Acme"}));
}

TEST_F(RecentPackagesTest, SaveBlanksAllFourThenWritesTheValidEntries) {
    Store({"A\0"s, "B\0"s, "C\0"s, "D\0"s});
    recent.LoadRecentPackages();
    packages.Forget("B");  // deleted outside the program
    recent.SaveRecentPackages();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "D"}));
    const std::map<std::string, SettingValue> expected = {
        {"sPrj1", "A\0"s}, {"sPrj2", "C\0"s}, {"sPrj3", "D\0"s}, {"sPrj4", " \0"s}};
    EXPECT_EQ(store.Section("Mru"), expected);
}

TEST_F(RecentPackagesTest, LoadingAgainReplacesChangesSinceTheLastSave) {
    Store({"A\0"s});
    recent.LoadRecentPackages();
    recent.AddRecentPackage("B");
    recent.LoadRecentPackages();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

TEST(PackageFolderCheckTest, NeedsAllFiveFilesAndAPlainName) {
    test::TempDir root;
    for (const char* suffix : {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"}) {
        test::writeFile(root / "d" / "Acme" / (std::string("Acme") + suffix), "x");
        test::writeFile(root / "d" / "Half" / (std::string("Half") + suffix), "x");
    }
    std::filesystem::remove(root / "d" / "Half" / "Half_cv.rtf");
    test::writeFile(root / "Outside" / "Outside.mst", "x");
    PackageFolderCheck check(root / "d");
    EXPECT_TRUE(check.Exec(std::string("Acme")));
    EXPECT_FALSE(check.Exec(std::string("Half")));
    EXPECT_FALSE(check.Exec(std::string("None")));
    EXPECT_FALSE(check.Exec(std::string("../d/Acme")));
    EXPECT_FALSE(check.Exec(std::string("")));
    EXPECT_FALSE(check.Exec(std::int64_t{1}));
}

}  // namespace
}  // namespace vb::app
