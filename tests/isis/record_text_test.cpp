// Dump text, update text, field-update commands and sub-fields.
#include "isis/record_text.h"

#include <gtest/gtest.h>

namespace vb::isis {
namespace {

Record sample() {
    Record record(7);
    record.add(10, "Ada");
    record.add(70, "^aSmith^nJohn");
    record.add(70, "^aDoe");
    return record;
}

TEST(RecordDumpText, OneTaggedLinePerOccurrenceInDirectoryOrder) {
    EXPECT_EQ(recordDumpText(sample()), "<10>Ada</10>\r\n<70>^aSmith^nJohn</70>\r\n<70>^aDoe</70>\r\n");
}

TEST(RecordUpdateText, AddsTheListedFieldsAndRoundTripsADump) {
    Record copy(7);
    ASSERT_TRUE(applyUpdateText(copy, recordDumpText(sample())));
    EXPECT_EQ(copy, sample());

    Record record = sample();
    ASSERT_TRUE(applyUpdateText(record, "<5>x</5>\n\n<70>a <b> c</70>"));
    EXPECT_EQ(record.fieldCount(), 5);
    EXPECT_EQ(*record.occurrence(70, 3), "a <b> c");
}

TEST(RecordUpdateText, MalformedLinesChangeNothing) {
    for (const char* text : {"<10>x</11>\r\n", "10>x</10>", "<10>x", "<0>x</0>", "<>x</>", "<10>a</10>\r\nbad"}) {
        Record record = sample();
        Status status = applyUpdateText(record, text);
        EXPECT_FALSE(status) << text;
        EXPECT_EQ(record, sample()) << text;
    }
}

struct FieldUpdateCase {
    const char* commands;
    const char* dumpAfter;  // nullptr: the commands are refused
};

const FieldUpdateCase kFieldUpdateCases[] = {
    {"d70", "<10>Ada</10>\r\n"},
    {"d99", "<10>Ada</10>\r\n<70>^aSmith^nJohn</70>\r\n<70>^aDoe</70>\r\n"},
    {"a20§new§", "<10>Ada</10>\r\n<70>^aSmith^nJohn</70>\r\n<70>^aDoe</70>\r\n<20>new</20>\r\n"},
    {"d10a10§one§a10§two§d70",
     "<10>one</10>\r\n<10>two</10>\r\n"},
    {"D70 A70§x§\r\na70§§", "<10>Ada</10>\r\n<70>x</70>\r\n<70></70>\r\n"},
    {"a10§ keeps <blanks> §d70",
     "<10>Ada</10>\r\n<10> keeps <blanks> </10>\r\n"},
    {"", "<10>Ada</10>\r\n<70>^aSmith^nJohn</70>\r\n<70>^aDoe</70>\r\n"},
    {"x10", nullptr},
    {"d", nullptr},
    {"d0", nullptr},
    {"d70a10x", nullptr},
    {"a10§unterminated", nullptr},
    {"d70 a10", nullptr},
};

TEST(RecordFieldUpdate, AppliesEveryCommandOrNone) {
    for (const FieldUpdateCase& c : kFieldUpdateCases) {
        Record record = sample();
        Status status = applyFieldUpdate(record, c.commands);
        if (c.dumpAfter) {
            EXPECT_TRUE(status) << c.commands << ": " << status.message();
            EXPECT_EQ(recordDumpText(record), c.dumpAfter) << c.commands;
        } else {
            EXPECT_FALSE(status) << c.commands;
            EXPECT_EQ(record, sample()) << c.commands;
        }
    }
}

TEST(SubField, FindsTheValueUpToTheNextDelimiter) {
    EXPECT_EQ(subFieldOf("^aSmith^nJohn", 'a'), "Smith");
    EXPECT_EQ(subFieldOf("^aSmith^nJohn", 'N'), "John");
    EXPECT_EQ(subFieldOf("lead^b^c", 'b'), "");
    EXPECT_EQ(subFieldOf("^aSmith", 'x'), std::nullopt);
    EXPECT_EQ(subFieldOf("ends with ^", 'a'), std::nullopt);
}

}  // namespace
}  // namespace vb::isis
