#include "career/old_version.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

TEST(GOldVersion, EscapesUserTextButKeepsAngleBrackets) {
    isis::Record old(1);
    old.add(10, "^nJosé^aMüller");
    old.add(50, "R&D \\[Europe\\] #1 = \"best\" <team> 50€ 'ok' |x|");
    old.add(9000, "ABC");
    const auto converted = GOldVersion::ConvertOldRecord(old);
    ASSERT_EQ(converted.fieldCount(), 3);
    EXPECT_EQ(converted.mfn(), 1);
    EXPECT_EQ(converted.fields()[0].value, "^nJosé^aMüller");
    EXPECT_EQ(converted.fields()[1].value,
              "R&D \x14" "Europe\x13 \x1E" "1 \x12 \x19" "best\x19 <team> 50€ \x1Bok\x1B \x1Ax\x1A");
    EXPECT_EQ(converted.fields()[2].tag, 9000);
}

}  // namespace
}  // namespace vb::career
