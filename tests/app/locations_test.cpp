#include "app/data_root.h"
#include "app/locations.h"

#include <gtest/gtest.h>

namespace vb::app {
namespace {

namespace fs = std::filesystem;

TEST(LocationsTest, ShippedTableHasNoCompanyDatabaseAndNoGuide) {
    auto texts = foundation::StringTable::FromResource();
    ASSERT_TRUE(texts.ok());
    Locations where;
    where.LoadLocations(*texts, "/data");
    EXPECT_FALSE(where.HasCompanyDatabase());
    EXPECT_FALSE(where.HasGuide());
    EXPECT_EQ(where.CompanyDatabase(), fs::path());
    EXPECT_EQ(where.PackagesFolder(), fs::path("/data/d"));
    EXPECT_EQ(where.LabelsDatabase(), fs::path("/data/i18n/us/etq/etq"));
    EXPECT_EQ(where.LexiconFolder(), fs::path("/data/i18n/us/lex/"));
    EXPECT_EQ(where.HelpFolder(), fs::path("/data/i18n/us/help-system/tevo/kq/"));
    EXPECT_EQ(where.TipsDatabase(), fs::path("/data/i18n/us/tips/tevo/kq/trucos"));
    EXPECT_EQ(where.LanguageFolder(), fs::path("/data/i18n/us/"));
}

TEST(LocationsTest, AnEditionWithCompanyDatabaseAndGuide) {
    auto texts = foundation::StringTable::Parse("20001\t./i18n/us/co/\n20006\t /guide/\n20007\t./i18n/us/\n");
    ASSERT_TRUE(texts.ok());
    Locations where;
    where.LoadLocations(*texts, "/data");
    EXPECT_TRUE(where.HasCompanyDatabase());
    EXPECT_EQ(where.CompanyDatabase(), fs::path("/data/i18n/us/co/emp"));
    EXPECT_TRUE(where.HasGuide());
    EXPECT_EQ(where.GuideFolder(), fs::path("/data/guide/"));
}

TEST(DataRootTest, OptionThenEnvironmentThenPerUserFolder) {
    const fs::path perUser = "/home/u/.local/share/Quenmark/Vitabrook";
    EXPECT_EQ(ResolveDataRoot({"--data-dir", "/x"}, "/env", perUser), fs::path("/x"));
    EXPECT_EQ(ResolveDataRoot({"--check-setup", "--data-dir=/y/"}, "/env", perUser), fs::path("/y/"));
    EXPECT_EQ(ResolveDataRoot({"--check-setup"}, "/env", perUser), fs::path("/env"));
    EXPECT_EQ(ResolveDataRoot({"--data-dir"}, "/env", perUser), fs::path("/env"));
    EXPECT_EQ(ResolveDataRoot({}, "", perUser), perUser);
    EXPECT_EQ(ResolveDataRoot({}, nullptr, perUser), perUser);
    EXPECT_EQ(ResolveDataRoot({"--data-dir", "rel/../dir"}, nullptr, perUser), fs::current_path() / "dir");
    EXPECT_EQ(DataDirOption({"--data-dir"}), std::optional<std::string>(""));
    EXPECT_EQ(DataDirOption({"-cid"}), std::nullopt);
}

}  // namespace
}  // namespace vb::app
