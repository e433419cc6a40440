#include "app/g_app.h"
#include "app/ui/qt_settings.h"

#include "app_test_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::app {
namespace {

using foundation::SettingValue;
using namespace std::string_literals;

QString IniPath(const test::TempDir& dir) { return QString::fromStdString((dir / "Vitabrook.conf").string()); }

TEST(QtSettingsTest, KindsAndNulsSurviveAReload) {
    test::TempDir dir;
    {
        QtSettings settings(IniPath(dir));
        EXPECT_FALSE(settings.Exists());
        EXPECT_EQ(settings.Write("Conf", "pOrden", 711), foundation::kSettingsSectionMissing);
        ASSERT_TRUE(settings.CreateSection("Conf"));
        EXPECT_EQ(settings.Write("Conf", "pOrden", 711), foundation::kSettingsOk);
        EXPECT_EQ(settings.Write("Conf", "minus", -1), foundation::kSettingsOk);
        EXPECT_EQ(settings.Write("Conf", "sSortWorkExperienceBy", "f\0"s), foundation::kSettingsOk);
        EXPECT_EQ(settings.Write("Conf", "digits", "123"s), foundation::kSettingsOk);
        EXPECT_EQ(settings.Write("Conf", "name", "Łódź, \"quoted\" ; = [x]"s), foundation::kSettingsOk);
    }
    QtSettings reloaded(IniPath(dir));
    EXPECT_TRUE(reloaded.Exists());
    EXPECT_EQ(reloaded.Read("Conf", "pOrden"), std::optional<SettingValue>(711));
    EXPECT_EQ(reloaded.Read("Conf", "minus"), std::optional<SettingValue>(-1));
    EXPECT_EQ(reloaded.Read("Conf", "sSortWorkExperienceBy"), std::optional<SettingValue>("f\0"s));
    EXPECT_EQ(reloaded.Read("Conf", "digits"), std::optional<SettingValue>("123"s));
    EXPECT_EQ(reloaded.Read("Conf", "name"), std::optional<SettingValue>("Łódź, \"quoted\" ; = [x]"s));
    EXPECT_EQ(reloaded.Read("Conf", "absent"), std::nullopt);
    EXPECT_EQ(reloaded.Write("Conf", "more", 1), foundation::kSettingsOk);
    // The file exists: a section that never got a value can be written too.
    EXPECT_EQ(reloaded.Write("Mru", "sPrj1", "x"s), foundation::kSettingsOk);
}

TEST(QtSettingsTest, AHandEditedValueReadsAsText) {
    test::TempDir dir;
    test::writeFile(dir / "Vitabrook.conf", "[Conf]\nsAffiliateId=abc\nfTrucos=0\n");
    QtSettings settings(IniPath(dir));
    EXPECT_EQ(settings.Read("Conf", "sAffiliateId"), std::optional<SettingValue>("abc"s));
    EXPECT_EQ(settings.Read("Conf", "fTrucos"), std::optional<SettingValue>("0"s));
}

TEST(QtSettingsTest, ADamagedOrUnwritableFileNeverStopsStartUp) {
    test::TempDir dir;
    constexpr char kDamaged[] = "\x00\xff[Conf\n=\x01\x02garbage\n\n[";
    test::writeFile(dir / "Vitabrook.conf", std::string(kDamaged, sizeof kDamaged - 1));
    QtSettings damaged(IniPath(dir));
    testing::TableOpenCommands openCommands;
    AppSettings fromDamaged(damaged);
    fromDamaged.LoadSettings(openCommands);
    EXPECT_EQ(fromDamaged.Number("pOrden"), 715);
    fromDamaged.SaveSettings("/p", "/d");

    // The settings "file" is a folder: nothing can be read or written.
    std::filesystem::create_directory(dir / "folder.conf");
    QtSettings unusable(QString::fromStdString((dir / "folder.conf").string()));
    AppSettings fromUnusable(unusable);
    fromUnusable.LoadSettings(openCommands);
    EXPECT_TRUE(fromUnusable.Flag("fTrucos"));
    fromUnusable.SaveSettings("/p", "/d");
    EXPECT_FALSE(unusable.Sync());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.conf"));
}

TEST(QtSettingsTest, FirstRunThenSavedSettingsAndRecentPackagesComeBack) {
    test::TempDir dir;
    auto texts = foundation::StringTable::FromResource();
    ASSERT_TRUE(texts.ok());
    testing::TableOpenCommands openCommands;
    testing::KnownPackages packages{{"Acme", "Globex"}};
    {
        QtSettings store(IniPath(dir));
        GApp app(*texts, store, openCommands, dir / "data", "/opt/vitabrook", &packages);
        EXPECT_TRUE(app.LoadSettings());
        EXPECT_EQ(app.settings().Number("ordMainTop"), 180);
        app.recentPackages().AddRecentPackage("Acme");
        app.recentPackages().AddRecentPackage("Globex");
        app.settings().SetText("sSortRelatedExperienceBy", "b");
        app.SaveSettings();
    }
    QtSettings store(IniPath(dir));
    GApp app(*texts, store, openCommands, dir / "data", "/opt/vitabrook", &packages);
    EXPECT_FALSE(app.LoadSettings());
    EXPECT_EQ(app.recentPackages().List().Items(), (std::vector<std::string>{"Globex", "Acme"}));
    EXPECT_EQ(app.settings().Text("sSortRelatedExperienceBy"), "b");
    EXPECT_EQ(store.Read("Mru", "sPrj3"), std::optional<SettingValue>(" \0"s));
}

}  // namespace
}  // namespace vb::app
