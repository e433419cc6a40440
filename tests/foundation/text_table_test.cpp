#include "foundation/text_table.h"

#include <gtest/gtest.h>

namespace vb::foundation {
namespace {

TEST(StringTableTest, ParsesNumbersEscapesAndComments) {
    auto table = StringTable::Parse("# comment\n\n10\tLine one\\nLine two\r\n11\ta\\tb\\\\c\n12\t \n");
    ASSERT_TRUE(table.ok()) << table.message();
    EXPECT_EQ(table->Text(10), "Line one\nLine two");
    EXPECT_EQ(table->Text(11), "a\tb\\c");
    EXPECT_EQ(table->Text(12), " ");
    EXPECT_EQ(table->Text(13), "");
}

TEST(StringTableTest, ReportsTheLineOfAnError) {
    struct Case {
        const char* content;
        int line;
    };
    const Case cases[] = {
        {"1\tok\nno tab here\n", 2},
        {"1\tok\n\nx2\ttext\n", 3},
        {"1\tok\n1\tagain\n", 2},
        {"5\tbad \\q escape\n", 1},
    };
    for (const auto& c : cases) {
        auto table = StringTable::Parse(c.content);
        ASSERT_FALSE(table.ok()) << c.content;
        EXPECT_EQ(table.error().line, c.line) << c.content;
    }
}

TEST(StringTableTest, CompiledTableHoldsTheLocations) {
    auto table = StringTable::FromResource();
    ASSERT_TRUE(table.ok()) << table.message();
    EXPECT_EQ(table->Text(20001), " ");
    EXPECT_EQ(table->Text(20002), "./i18n/us/etq/etq");
    EXPECT_EQ(table->Text(20007), "./i18n/us/");
    EXPECT_EQ(table->Text(30000),
              "The presentation packages folder could neither be found or created.\nReboot your computer and try again.");
    EXPECT_FALSE(StringTable::FromResource("strings/none.txt").ok());
}

TEST(FormatTextTest, ReplacesNumberedArguments) {
    EXPECT_EQ(FormatText("Save the changes to %1?", {"Acme"}), "Save the changes to Acme?");
    EXPECT_EQ(FormatText("%2 and %1, %3", {"a", "b"}), "b and a, %3");
    EXPECT_EQ(FormatText("%1", {"%2"}), "%2");
}

}  // namespace
}  // namespace vb::foundation
