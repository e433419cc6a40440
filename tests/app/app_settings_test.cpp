#include "app/app_settings.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

namespace vb::app {
namespace {

using foundation::MemorySettings;
using foundation::SettingValue;
using namespace std::string_literals;

class AppSettingsTest : public ::testing::Test {
protected:
    MemorySettings store;
    testing::TableOpenCommands openCommands{{{"rtf", "oowriter"}, {"pdf", "evince"}}};
};

TEST_F(AppSettingsTest, FirstRunWritesExactlyTheFirstRunValues) {
    AppSettings settings(store);
    EXPECT_TRUE(settings.LoadSettings(openCommands));

    const std::map<std::string, SettingValue> expected = {
        {"fSonidos", 1},      {"fTrucos", 1},        {"ordUltTruco", 1},   {"fInicial", 1},
        {"pOrden", 715},      {"sUserDefinedExternalEditor", "nil"s},      {"fUserDefinedExternalEditor", 0},
        {"ordMainTop", 180},  {"ordMainLeft", 0},    {"ordMainHeight", 6930}, {"ordMainWidth", 9525},
    };
    EXPECT_EQ(store.Section("Conf"), expected);
    EXPECT_TRUE(store.Section("Mru").empty());
    EXPECT_EQ(store.Write("Mru", "sPrj1", "x"s), foundation::kSettingsOk);  // the section was created

    EXPECT_EQ(settings.Number("ordMainTop"), 180);
    EXPECT_EQ(settings.Number("ordMainWidth"), 9525);
    EXPECT_TRUE(settings.Flag("fNotifyRtfError"));
    EXPECT_FALSE(settings.Flag("fEmphasizeCoverLetter"));
    EXPECT_EQ(settings.Text("sSortWorkExperienceBy"), "f");
    EXPECT_EQ(settings.Text("sSortRelatedExperienceBy"), "e");
    EXPECT_EQ(settings.Text("sUserDefinedExternalEditor"), "nil");
    EXPECT_EQ(settings.Text("sAffiliateId"), "");

    AppSettings secondRun(store);
    EXPECT_FALSE(secondRun.LoadSettings(openCommands));
}

TEST_F(AppSettingsTest, MissingValuesAndStoredMinusOneReadAsDefaults) {
    ASSERT_TRUE(store.CreateSection("Conf"));
    store.Write("Conf", "pOrden", -1);
    store.Write("Conf", "ordUltTruco", 7);
    store.Write("Conf", "fTrucos", "yes"s);  // wrong kind for a flag
    AppSettings settings(store);
    EXPECT_FALSE(settings.LoadSettings(openCommands));
    EXPECT_EQ(settings.Number("pOrden"), 715);
    EXPECT_EQ(settings.Number("ordUltTruco"), 7);
    EXPECT_TRUE(settings.Flag("fTrucos"));
    EXPECT_TRUE(settings.Flag("fSonidos"));

    EXPECT_EQ(settings.ReadRegistryValue("Conf", "pOrden"), SettingValue(-1));
    EXPECT_EQ(settings.ReadRegistryValue("Conf", "absent"), SettingValue(kMissing));
    EXPECT_EQ(settings.ReadRegistryValue("NoSection", "x"), SettingValue(kMissing));
    EXPECT_EQ(settings.ReadSetting("Conf", "pOrden", 711), SettingValue(711));
}

TEST_F(AppSettingsTest, NulConventionRoundTrips) {
    AppSettings settings(store);
    settings.LoadSettings(openCommands);
    settings.SetText("sSortWorkExperienceBy", "a");
    settings.SetText("sUserDefinedExternalEditor", "gedit");
    settings.SaveSettings("/opt/vitabrook/vitabrook", "/home/u/data");

    auto conf = store.Section("Conf");
    EXPECT_EQ(conf["sSortWorkExperienceBy"], SettingValue("a\0"s));
    EXPECT_EQ(conf["sSortRelatedExperienceBy"], SettingValue("e\0"s));
    EXPECT_EQ(conf["sUserDefinedExternalEditor"], SettingValue("gedit"s));
    EXPECT_EQ(conf["sPath"], SettingValue("/opt/vitabrook/vitabrook\0"s));
    EXPECT_EQ(conf["sGuidePath"], SettingValue("/home/u/data/i18n/US/help-system/guide/\0"s));

    AppSettings reread(store);
    reread.LoadSettings(openCommands);
    EXPECT_EQ(reread.Text("sSortWorkExperienceBy"), "a");  // not "a" followed by a NUL
    EXPECT_EQ(reread.ReadRegistryValue("Conf", "sSortWorkExperienceBy"), SettingValue("a\0"s));
    EXPECT_EQ(reread.Text("sUserDefinedExternalEditor"), "gedit");
}

TEST_F(AppSettingsTest, SaveWritesEveryValueOfTheSaveOrder) {
    AppSettings settings(store);
    settings.LoadSettings(openCommands);
    settings.SetFlag("fEmphasizeCoverLetter", true);
    settings.SetNumber("ordMainLeft", -60);
    settings.SaveSettings("/p", "/d");
    auto conf = store.Section("Conf");
    for (auto name : SaveOrder()) EXPECT_TRUE(conf.count(std::string(name))) << name;
    EXPECT_EQ(conf.size(), SaveOrder().size() + 1);  // and fInicial from the first run
    EXPECT_EQ(conf["fEmphasizeCoverLetter"], SettingValue(1));
    EXPECT_EQ(conf["ordMainLeft"], SettingValue(-60));
    EXPECT_EQ(conf["Acrobat"], SettingValue(0));
}

// A value written during the run through the settings the program hands
// out is what the save at exit writes, not the copy read at start.
TEST_F(AppSettingsTest, WritesDuringTheRunSurviveTheSaveAtExit) {
    AppSettings settings(store);
    settings.LoadSettings(openCommands);
    foundation::Settings& handedOut = settings;
    EXPECT_EQ(handedOut.Write("Conf", "fNotifyRtfError", SettingValue(0)), foundation::kSettingsOk);
    EXPECT_EQ(handedOut.Read("Conf", "fNotifyRtfError"), SettingValue(0));
    EXPECT_FALSE(settings.Flag("fNotifyRtfError"));
    EXPECT_EQ(handedOut.Write("Conf", "sSortWorkExperienceBy", SettingValue("b"s + '\0')), foundation::kSettingsOk);
    EXPECT_EQ(settings.Text("sSortWorkExperienceBy"), "b");
    // A value of the wrong kind reaches the store but not the program's copy.
    const bool reversed = settings.Flag("fChronoReversed");
    handedOut.Write("Conf", "fChronoReversed", SettingValue("yes"s));
    EXPECT_EQ(settings.Flag("fChronoReversed"), reversed);
    settings.SaveSettings("/p", "/d");
    EXPECT_EQ(store.Section("Conf")["fNotifyRtfError"], SettingValue(0));
    EXPECT_EQ(store.Section("Conf")["sSortWorkExperienceBy"], SettingValue("b"s + '\0'));
    EXPECT_EQ(handedOut.Read("Mru", "nothing"), std::nullopt);
}

TEST_F(AppSettingsTest, WriteSettingResultCodesAndKinds) {
    AppSettings settings(store);
    EXPECT_EQ(settings.WriteSetting("Conf", "x", "text", 5), foundation::kSettingsSectionMissing);
    store.CreateSection("Conf");
    EXPECT_EQ(settings.WriteSetting("Conf", "x", "", 5), foundation::kSettingsOk);
    EXPECT_EQ(settings.ReadRegistryValue("Conf", "x"), SettingValue(5));
    EXPECT_EQ(settings.WriteSetting("Conf", "y", "text", 5), foundation::kSettingsOk);
    EXPECT_EQ(settings.ReadRegistryValue("Conf", "y"), SettingValue("text"s));
    store.SetReadOnly(true);
    EXPECT_EQ(settings.WriteSetting("Conf", "x", "", 6), foundation::kSettingsAccessDenied);
    EXPECT_EQ(settings.ReadRegistryValue("Conf", "x"), SettingValue(5));
}

TEST_F(AppSettingsTest, AnUnusableStoreGivesDefaultsAndNeverStops) {
    store.SetReadOnly(true);
    AppSettings settings(store);
    EXPECT_FALSE(settings.LoadSettings(openCommands));
    EXPECT_EQ(settings.Number("pOrden"), 715);
    EXPECT_EQ(settings.Number("ordMainHeight"), 0);
    settings.SaveSettings("/p", "/d");
    EXPECT_TRUE(store.Section("Conf").empty());
}

TEST_F(AppSettingsTest, RtfEditorIsLookedUpOnlyWithoutTheUsersOwnEditor) {
    AppSettings settings(store);
    settings.LoadSettings(openCommands);
    EXPECT_EQ(openCommands.Asked(), (std::vector<std::string>{"rtf", "pdf"}));
    EXPECT_TRUE(settings.HasRtfEditor());
    EXPECT_EQ(settings.RtfOpenCommand(), "oowriter");
    EXPECT_EQ(settings.PdfOpenCommand(), "evince");

    store.Write("Conf", "fUserDefinedExternalEditor", 1);
    testing::TableOpenCommands none;
    AppSettings own(store);
    own.LoadSettings(none);
    EXPECT_EQ(none.Asked(), (std::vector<std::string>{"pdf"}));
    EXPECT_FALSE(own.HasRtfEditor());
    EXPECT_FALSE(own.HasPdfViewer());
}

TEST(SettingsTableTest, EveryFirstRunAndSavedNameIsInTheTable) {
    for (auto name : FirstRunOrder()) {
        const SettingSpec* spec = FindSetting(name);
        ASSERT_NE(spec, nullptr) << name;
        EXPECT_TRUE(spec->firstRunValue.has_value()) << name;
    }
    for (auto name : SaveOrder()) EXPECT_NE(FindSetting(name), nullptr) << name;
    std::set<std::string_view> names;
    for (const auto& spec : SettingsTable()) EXPECT_TRUE(names.insert(spec.name).second) << spec.name;
}

}  // namespace
}  // namespace vb::app
