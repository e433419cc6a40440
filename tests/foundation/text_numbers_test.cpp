#include "foundation/text_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vb::foundation::TextNumbers;

// Numbers follow arrival, repeats keep theirs, and texts that differ only in
// case, length or a trailing byte stay apart — also across the table's growth.
TEST(TextNumbersTest, NumbersInOrderOfArrivalThroughGrowthAndClear) {
    TextNumbers numbers;
    EXPECT_FALSE(numbers.find("A").has_value());
    const std::string texts[] = {"A", "a", "AB", "A ", "", "ABC"};
    for (std::uint32_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(numbers.number(texts[i]), i) << texts[i];
    for (std::uint32_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(numbers.number(texts[i]), i) << texts[i];
        EXPECT_EQ(numbers.text(i), texts[i]);
    }
    for (int i = 0; i < 5000; ++i) numbers.number("key" + std::to_string(i));
    ASSERT_EQ(numbers.size(), std::size(texts) + 5000);
    EXPECT_EQ(numbers.find("key4999"), std::size(texts) + 4999);
    EXPECT_EQ(numbers.find("AB"), 2u);
    EXPECT_FALSE(numbers.find("key5000").has_value());

    numbers.clear();
    EXPECT_EQ(numbers.size(), 0u);
    EXPECT_FALSE(numbers.find("AB").has_value());
    EXPECT_EQ(numbers.number("key7"), 0u);
}

}  // namespace
