// The design catalogue, the themes offered per job-search situation and the
// style sheets.
#include "compose/design_catalogue.h"
#include "compose/design_source.h"
#include "compose/style_sheets.h"
#include "compose_test_support.h"
#include "document/rtf_doc.h"
#include "foundation/resources.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vb::compose {
namespace {

using testing::Sheets;
using testing::Texts;

const std::vector<std::string> kDesignNames = {
    "Centered basic with boxed profile",
    "Centered basic",
    "Centered condensed with boxed profile",
    "Centered condensed",
    "Cross basic  with highlighted dates",
    "Cross basic with boxed profile and highlighted dates",
    "Cross basic with boxed profile and margin dates 1",
    "Cross basic with boxed profile and margin dates 2",
    "Cross basic with boxed profile",
    "Cross basic with margin dates 1",
    "Cross basic with margin dates 2",
    "Cross basic",
    "Cross condensed  with highlighted dates",
    "Cross condensed with boxed profile and highlighted dates",
    "Cross condensed with boxed profile and margin dates 1",
    "Cross condensed with boxed profile and margin dates 2",
    "Cross condensed with boxed profile",
    "Cross condensed with margin dates 1",
    "Cross condensed with margin dates 2",
    "Cross condensed",
    "Dark bars II basic",
    "Dark bars II condensed",
    "Dark bars basic",
    "Dark bars condensed",
    "Horizontal lines condensed  with highlighted dates",
    "Horizontal lines condensed",
    "Icon basic  with highlighted dates",
    "Icon basic with boxed profile and highlighted dates",
    "Icon basic with boxed profile and margin dates 1",
    "Icon basic with boxed profile and margin dates 2",
    "Icon basic with margin dates 1",
    "Icon basic with margin dates 2",
    "Icon condensed  with highlighted dates",
    "Icon condensed with boxed profile and highlighted dates",
    "Icon condensed with boxed profile and margin dates 1",
    "Icon condensed with boxed profile and margin dates 2",
    "Icon condensed with margin dates 1",
    "Icon condensed with margin dates 2",
    "Light bar basic  with highlighted dates",
    "Light bar basic with boxed profile and highlighted dates",
    "Light bar basic with boxed profile and margin dates 1",
    "Light bar basic with boxed profile and margin dates 2",
    "Light bar basic with margin dates 1",
    "Light bar basic with margin dates 2",
    "Light bar condensed  with highlighted dates",
    "Light bar condensed with boxed profile and highlighted dates",
    "Light bar condensed with boxed profile and margin dates 1",
    "Light bar condensed with boxed profile and margin dates 2",
    "Light bar condensed with margin dates 1",
    "Light bar condensed with margin dates 2",
    "Professional basic  with highlighted dates",
    "Professional basic with boxed profile and highlighted dates",
    "Professional basic with boxed profile and margin dates 1",
    "Professional basic with boxed profile and margin dates 2",
    "Professional basic with margin dates 1",
    "Professional basic with margin dates 2",
    "Professional condensed  with highlighted dates",
    "Professional condensed with boxed profile and highlighted dates",
    "Professional condensed with boxed profile and margin dates 1",
    "Professional condensed with boxed profile and margin dates 2",
    "Professional condensed with margin dates 1",
    "Professional condensed with margin dates 2",
    "Set square basic with margin dates 1",
    "Set square basic with margin dates 2",
    "Set square condensed with margin dates 1",
    "Set square condensed with margin dates 2"
};

const std::vector<std::string> kStyleSheetNames = {
    "Atlantic", "Atlantic Black & White", "Biblos", "Biblos Black & White", "Blueprint", "Blueprint Black & White",
    "Calais", "Calais Black & White", "Classical", "Clay", "Clay Black & White", "Cork", "Cork Black & White",
    "Elegant", "Elegant Black & White", "Georgia", "Georgia Black & White", "Gray", "Mint", "Mint Black & White",
    "Modernist", "Oldstyle", "Oldstyle Black & White", "Orchid", "Orchid Black & White", "Scanner Friendly",
    "Steel Frame", "Steel Frame Black & White", "Steely", "Steely Black & White", "Techno", "Traditional",
    "Underwood Girls"};

TEST(DesignCatalogue, HoldsTheSixtySixDesignsByTheirExactNamesEachWithThreeOrientations) {
    const auto designs = ParseCatalogue(BuiltinCatalogue());
    std::vector<std::string> names;
    for (const auto& design : designs) {
        names.push_back(design.name);
        ASSERT_EQ(design.entries.size(), 3u) << design.name;
        std::string letters;
        for (const auto& entry : design.entries) {
            CTheme theme;
            theme.Create(entry, "Atlantic", Texts());
            letters += theme.Letter();
            EXPECT_EQ(theme.CoverFilename(), design.name + "_cover.pft");
        }
        EXPECT_EQ(letters, "ans") << design.name;
    }
    EXPECT_EQ(names, kDesignNames);
}

TEST(DesignCatalogue, LayoutOfTheTextDoesNotMatter) {
    const auto designs = ParseCatalogue("{\n[ One  with two blanks\n ( a \"x_a.pft\" \"x_c.pft\" )( s \"x_s.pft\" \"x_c.pft\")]"
                                        "\n\n[Two(n \"y.pft\" \"y_c.pft\")]}");
    ASSERT_EQ(designs.size(), 2u);
    EXPECT_EQ(designs[0].name, "One  with two blanks");
    EXPECT_EQ(designs[0].entries.size(), 2u);
    EXPECT_EQ(designs[1].name, "Two");
    ASSERT_EQ(designs[1].entries.size(), 1u);
}

TEST(CTheme, TakesItsOrientationAndFilesFromTheEntry) {
    struct Case {
        const char* entry;
        Orientation orientation;
        const char* name;
    };
    for (const Case& c : {Case{" a \"Centered basic_achievements_cv.pft\" \"Centered basic_cover.pft\" ",
                               Orientation::Achievements, "Achievements"},
                          Case{"n \"Centered basic_normal_cv.pft\" \"Centered basic_cover.pft\"",
                               Orientation::Chronological, "Chronological"},
                          Case{"s\"Centered basic_skill_headings_cv.pft\"\"Centered basic_cover.pft\"",
                               Orientation::SkillHeadings, "Skill Headings"}}) {
        CTheme theme;
        theme.Create(c.entry, "Steel Frame Black & White", Texts());
        EXPECT_EQ(theme.getOrientation(), c.orientation) << c.entry;
        EXPECT_EQ(theme.OrientationName(), c.name);
        EXPECT_EQ(theme.CoverFilename(), "Centered basic_cover.pft");
        EXPECT_EQ(theme.DesignName(), "Centered basic");
        EXPECT_EQ(theme.StyleSheet(), "Steel Frame Black & White");
    }
}

TEST(ThemeLists, TheOrdinarySituationAloneIsOfferedChronologicalResumes) {
    const auto catalogue = ParseCatalogue(BuiltinCatalogue());
    for (int situation = -1; situation <= 7; ++situation) {
        const ThemeLists lists = BuildThemeLists(catalogue, Sheets(), situation, Texts());
        ASSERT_EQ(lists.size(), 66u);
        std::size_t themes = 0;
        for (const auto& [name, list] : lists) themes += list.size();
        const std::size_t expected = situation < 0 || situation > 6 ? 0 : situation == 3 ? 66 * 33 * 3 : 66 * 33 * 2;
        EXPECT_EQ(themes, expected) << "situation " << situation;
    }
}

TEST(ThemeLists, ThemesAreGroupedByStyleSheetInNameOrderThenByCatalogueOrientation) {
    const auto catalogue = ParseCatalogue(BuiltinCatalogue());
    const ThemeLists ordinary = BuildThemeLists(catalogue, Sheets(), 3, Texts());
    const auto& themes = ordinary[0].second;
    ASSERT_EQ(themes.size(), 99u);
    EXPECT_EQ(ordinary[0].first, kDesignNames[0]);
    for (std::size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(themes[i].StyleSheet(), kStyleSheetNames[i / 3]);
        EXPECT_EQ(themes[i].Letter(), std::string(1, "ans"[i % 3]));
    }
    const ThemeLists firstJob = BuildThemeLists(catalogue, Sheets(), 0, Texts());
    EXPECT_EQ(firstJob[0].second[0].Letter(), "a");
    EXPECT_EQ(firstJob[0].second[1].Letter(), "s");
    EXPECT_EQ(firstJob[0].second[2].StyleSheet(), "Atlantic Black & White");
}

TEST(CStyleSheets, HoldsTheThirtyThreeSheetsInNameOrder) {
    std::vector<std::string> names;
    for (const CStyleSheet& sheet : Sheets()) names.push_back(sheet.Name());
    EXPECT_EQ(names, kStyleSheetNames);
    ASSERT_NE(Sheets().Item("Steel Frame Black & White"), nullptr);
    EXPECT_EQ(Sheets().Item(1)->Name(), "Atlantic");
    EXPECT_EQ(Sheets().Item(33)->Name(), "Underwood Girls");
    EXPECT_EQ(Sheets().Item(std::size_t{0}), nullptr);
    EXPECT_EQ(Sheets().Item(34), nullptr);
    EXPECT_EQ(Sheets().Item("Nonesuch"), nullptr);
}

// Every style a design names, and every name the built-in sheets promise,
// is defined by every sheet, and the separator glyph is a real glyph.
TEST(CStyleSheets, EverySheetDefinesEveryStyleTheDesignsUse) {
    std::set<std::string> paragraph = {"default", "normal", "title", "narrowTitle", "skill_heading", "name",
                                       "bigName", "degree", "job_title", "event_name", "place", "bigBullet",
                                       "bullet", "smallBullet", "small", "big", "tiny"};
    std::set<std::string> character = {"default font", "null_style", "big", "cite", "author", "cursive", "em",
                                       "bold", "publication_title", "small", "tiny", "url", "icon", "bigIcon",
                                       "title", "narrowTitle", "skill_heading", "name", "bigName", "degree",
                                       "job_title", "event_name", "place", "profile"};
    std::set<std::string> cell = {"light", "dark", "highlight"};
    const std::regex paraStyle(R"(\(ps=([A-Za-z_ ]+)\))"), cellStyle(R"(\(cs=([A-Za-z_ ]+)\))"),
        mark(R"(<([A-Za-z_]+)=)");
    std::size_t designFiles = 0;
    for (std::string_view name : resources::list("compose/designs/")) {
        const std::string text(*resources::find(name));
        ++designFiles;
        for (std::sregex_iterator it(text.begin(), text.end(), paraStyle), end; it != end; ++it) paragraph.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), cellStyle), end; it != end; ++it) cell.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it) character.insert((*it)[1]);
    }
    EXPECT_EQ(designFiles, 66u * 4u);
    for (const CStyleSheet& sheet : Sheets()) {
        document::CRtfDoc doc;
        ASSERT_TRUE(doc.LoadStyleSheetFromMemmory(sheet.Contents())) << sheet.Name();
        const auto& table = doc.StyleSheetTable();
        for (const auto& name : paragraph) EXPECT_GT(table.ParagraphStyles().positionOf(name), 0) << sheet.Name() << ": " << name;
        for (const auto& name : character) EXPECT_GT(table.CharacterStyles().positionOf(name), 0) << sheet.Name() << ": " << name;
        for (const auto& name : cell) EXPECT_GT(table.CellStyles().positionOf(name), 0) << sheet.Name() << ": " << name;
        const std::string icon = table.GetCharacterStyle("icon");
        EXPECT_TRUE(std::regex_search(icon, std::regex(R"(\\f(7|13)\b.* (\\'[0-9a-f]{2}|[a-z])\s*$)"))) << sheet.Name() << ": " << icon;
    }
}

}  // namespace
}  // namespace vb::compose
