// ISO-2709 exchange records: the bytes the reference tools write, and
// reading them back from 80-character lines, one-line records and CR LF.
#include "isis/iso2709.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vb::isis {
namespace {

Record sample() {
    Record record(7);
    record.add(10, "abc");
    record.add(200, "x^ay");
    return record;
}

std::vector<Record> readAll(const std::string& bytes, std::string* error = nullptr) {
    std::istringstream in(bytes);
    IsoReader reader(in);
    std::vector<Record> records;
    for (;;) {
        auto next = reader.next();
        if (!next) {
            if (error) *error = next.message();
            return records;
        }
        if (!*next) return records;
        records.push_back(std::move(**next));
    }
}

TEST(Iso2709, WritesLeaderDirectoryAndHashTerminators) {
    auto encoded = encodeIsoRecord(sample());
    ASSERT_TRUE(encoded.ok()) << encoded.message();
    EXPECT_EQ(*encoded, "000590000000000490004500010000400000200000500004#abc#x^ay##\n");
}

TEST(Iso2709, BreaksLongRecordsIntoLinesOfEighty) {
    Record record(1);
    record.add(1, std::string(150, 'z'));
    auto encoded = encodeIsoRecord(record);
    ASSERT_TRUE(encoded.ok());
    std::istringstream lines(*encoded);
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) seen.push_back(line);
    ASSERT_EQ(seen.size(), 3u);  // 24 + 12 + 1 + 151 + 1 = 189 characters
    EXPECT_EQ(seen[0].size(), 80u);
    EXPECT_EQ(seen[1].size(), 80u);
    EXPECT_EQ(seen[2].size(), 29u);
    EXPECT_EQ(seen[2].substr(seen[2].size() - 2), "##");
}

TEST(Iso2709, ReadsEveryLineLayoutAndNumbersRecordsInFileOrder) {
    Record second(9);
    second.add(5, std::string(100, 'q'));
    second.add(6, "");
    const std::string written = *encodeIsoRecord(sample()) + *encodeIsoRecord(second);
    std::string oneLine, crlf;
    for (char c : written) {
        if (c != '\n') oneLine += c;
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const std::pair<const char*, std::string> layouts[] = {
        {"80-character lines", written}, {"no line breaks", oneLine}, {"CR LF", crlf},
        {"one record a line", oneLine.substr(0, 59) + "\n" + oneLine.substr(59) + "\n"},
    };
    for (const auto& [name, bytes] : layouts) {
        SCOPED_TRACE(name);
        std::string error;
        const auto records = readAll(bytes, &error);
        EXPECT_EQ(error, "");
        ASSERT_EQ(records.size(), 2u);
        Record first = sample();
        first.setMfn(1);
        second.setMfn(2);
        EXPECT_EQ(records[0], first);
        EXPECT_EQ(records[1], second);
    }
}

TEST(Iso2709, RefusesWhatTheFormatCannotCarryOrWhatIsDamaged) {
    Record wide(1);
    wide.add(1000, "x");
    EXPECT_FALSE(encodeIsoRecord(wide).ok());
    Record multiLine(1);
    multiLine.add(1, "two\nlines");
    EXPECT_FALSE(encodeIsoRecord(multiLine).ok());
    Record huge(1);
    for (int i = 0; i < 4; ++i) huge.add(1, std::string(30000, 'h'));
    EXPECT_FALSE(encodeIsoRecord(huge).ok());

    const std::string good = *encodeIsoRecord(sample());
    const std::pair<const char*, std::string> damaged[] = {
        {"cut short", good.substr(0, 40)},
        {"length not a number", "abcde" + good.substr(5)},
        {"directory entry past the end", good.substr(0, 35) + "9" + good.substr(36)},
        {"base address inside the directory", good.substr(0, 12) + "00030" + good.substr(17)},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        std::string error;
        readAll(bytes, &error);
        EXPECT_NE(error.find("ISO-2709"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vb::isis
