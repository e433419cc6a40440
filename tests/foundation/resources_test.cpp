#include "foundation/resources.h"

#include <gtest/gtest.h>

TEST(Resources, StringTableIsCompiledIn) {
    auto table = vb::resources::find("strings/en-US.txt");
    ASSERT_TRUE(table.has_value());
    EXPECT_NE(table->find("20002\t"), std::string_view::npos);
    EXPECT_FALSE(vb::resources::find("no/such/file").has_value());
}

TEST(Resources, ListsByPrefix) {
    auto names = vb::resources::list("strings/");
    ASSERT_FALSE(names.empty());
    for (auto name : names) EXPECT_EQ(name.substr(0, 8), "strings/");
}
