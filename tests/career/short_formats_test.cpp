// The one-line formats of the résumé-content picker (texts 9015-9033 for
// captions, 9045-9063 for details) compile and print their field.
#include "foundation/text_table.h"
#include "foundation/text_util.h"
#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

std::string render(int number, const isis::Record& record) {
    const auto texts = foundation::StringTable::FromResource();
    EXPECT_TRUE(texts.ok());
    const auto text = foundation::ReplaceString(texts->Text(number), "\u00B7", "1");
    auto format = isis::format::compileFormat(text);
    EXPECT_TRUE(format.ok()) << number << ": " << format.message();
    if (!format.ok()) return {};
    isis::format::FormatEvaluator evaluator;
    auto result = evaluator.evaluate(**format, record);
    EXPECT_TRUE(result.ok()) << number << ": " << result.message();
    return result.ok() ? *result : std::string();
}

TEST(ShortFormats, EveryCaptionAndDetailFormatCompiles) {
    isis::Record record(1);
    for (int number = 9015; number <= 9033; ++number) {
        EXPECT_FALSE(foundation::StringTable::FromResource()->Text(number).empty()) << number;
        render(number, record);
    }
    for (int number = 9045; number <= 9063; ++number) {
        EXPECT_FALSE(foundation::StringTable::FromResource()->Text(number).empty()) << number;
        render(number, record);
    }
}

TEST(ShortFormats, PrintTheirFields) {
    isis::Record record(1);
    record.add(10, "^dDr.^nAnn^aBell");
    record.add(14, "^s12 Oak St^z85281^vTempe^pAZ^cUnited States");
    record.add(52, "^aSales^jClerk^cAcme^b1999^f2003");
    record.add(52, "^jManager^cBolt^b2004^fPresent");
    EXPECT_EQ(render(9017, record), "Ann Bell");
    EXPECT_EQ(render(9015, record), "12 Oak St, Tempe");
    EXPECT_EQ(render(9024, record), "Clerk, Acme");
    EXPECT_NE(render(9045, record).find("Tempe, AZ 85281"), std::string::npos);
    EXPECT_NE(render(9054, record).find("Acme. 1999 - 2003"), std::string::npos);
}

}  // namespace
}  // namespace vb::career
