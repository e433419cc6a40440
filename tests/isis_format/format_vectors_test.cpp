// Runs every public display-format vector (formats/cases.txt and errors.txt)
// against the format database of the vectors and compares byte for byte.
#include <gtest/gtest.h>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"
#include "support/test_support.h"
#include "vector_files.h"

namespace vb::isis::format {
namespace {

// The vectors' format database, read from its dump. It has no inverted file
// yet: cases that call l() or npost() expect that to be reported.
class DumpDatabase : public FormatDatabase {
public:
    explicit DumpDatabase(test::DumpedMasterFile dump) : m_dump(std::move(dump)) {}
    Result<std::optional<Record>> readRecord(Mfn mfn) override {
        auto found = m_dump.records.find(mfn);
        if (found == m_dump.records.end()) return std::optional<Record>();
        return std::optional<Record>(found->second);
    }
    Mfn nextMfn() override { return m_dump.nextMfn; }
    bool hasInvertedFile() const override { return false; }
    Result<Mfn> firstPosting(std::string_view) override { return 0; }
    Result<int> postingCount(std::string_view) override { return 0; }
    const Record& record(Mfn mfn) const { return m_dump.records.at(mfn); }

private:
    test::DumpedMasterFile m_dump;
};

class FormatVectors : public ::testing::Test {
protected:
    static std::filesystem::path dir() { return test::vectorsDir() / "formats"; }
    DumpDatabase m_database{test::readMasterDump(dir() / "fmt.expected.txt")};
};

bool needsInvertedFile(const std::string& format) {
    return format.find("l(") != std::string::npos || format.find("npost(") != std::string::npos;
}

TEST_F(FormatVectors, EveryCaseGivesTheReferenceBytes) {
    FormatEvaluator evaluator(&m_database);
    int passed = 0;
    int pending = 0;
    const auto cases = test::readVectorCases(dir() / "cases.txt");
    ASSERT_GT(cases.size(), 200u);
    for (const test::VectorCase& vector : cases) {
        SCOPED_TRACE(vector["case"] + ": " + vector["format"]);
        auto compiled = compileFormat(vector["format"]);
        ASSERT_TRUE(compiled.ok()) << compiled.message();
        auto output = evaluator.evaluate(**compiled, m_database.record(std::stoi(vector["mfn"])));
        if (!output.ok() && needsInvertedFile(vector["format"]) &&
            output.message().find("inverted file") != std::string::npos) {
            ++pending;
            continue;
        }
        ASSERT_TRUE(output.ok()) << output.message();
        EXPECT_EQ(*output, vector["output"]);
        if (*output == vector["output"]) ++passed;
    }
    std::printf("format vectors: %d passed, %d pending (need the inverted file), %zu in all\n", passed, pending,
                cases.size());
}

TEST_F(FormatVectors, EveryRejectedFormatIsRejectedWithItsNumber) {
    const auto cases = test::readVectorCases(dir() / "errors.txt");
    ASSERT_GT(cases.size(), 10u);
    for (const test::VectorCase& vector : cases) {
        SCOPED_TRACE(vector["case"] + ": " + vector["format"]);
        auto compiled = compileFormat(vector["format"]);
        ASSERT_FALSE(compiled.ok());
        EXPECT_GE(compiled.error().column, 1);
        EXPECT_FALSE(compiled.message().empty());
        if (vector["error"] != "-") {
            EXPECT_EQ(compiled.error().code, std::stoi(vector["error"]));
        }
    }
}

}  // namespace
}  // namespace vb::isis::format
