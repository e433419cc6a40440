// Runs every public display-format vector (formats/cases.txt and errors.txt)
// against the vectors' format database (fmt.mst, read by the master file) and
// compares byte for byte. The inverted file is not attached yet: cases that
// call l() or npost() must say that none is open, and are counted as pending.
#include <gtest/gtest.h>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"
#include "isis/format_master_database.h"
#include "support/test_support.h"
#include "vector_files.h"

namespace vb::isis::format {
namespace {

class FormatVectors : public ::testing::Test {
protected:
    static std::filesystem::path dir() { return test::vectorsDir() / "formats"; }
    void SetUp() override {
        auto opened = MasterFile::open(FileSystem::real(), dir() / "fmt", {.readOnly = true});
        ASSERT_TRUE(opened.ok()) << opened.message();
        m_masterFile = std::move(*opened);
        m_database = std::make_unique<MasterFormatDatabase>(*m_masterFile);
    }
    Record record(const std::string& mfn) {
        auto read = m_masterFile->read(std::stoi(mfn));
        EXPECT_TRUE(read.ok()) << read.message();
        return read.ok() ? *read : Record();
    }
    std::unique_ptr<MasterFile> m_masterFile;
    std::unique_ptr<MasterFormatDatabase> m_database;
};

bool needsInvertedFile(const std::string& format) {
    return format.find("l(") != std::string::npos || format.find("npost(") != std::string::npos;
}

TEST_F(FormatVectors, EveryCaseGivesTheReferenceBytes) {
    FormatEvaluator evaluator(m_database.get());
    int passed = 0;
    int pending = 0;
    const auto cases = test::readVectorCases(dir() / "cases.txt");
    ASSERT_GT(cases.size(), 200u);
    for (const test::VectorCase& vector : cases) {
        SCOPED_TRACE(vector["case"] + ": " + vector["format"]);
        auto compiled = compileFormat(vector["format"]);
        ASSERT_TRUE(compiled.ok()) << compiled.message();
        auto output = evaluator.evaluate(**compiled, record(vector["mfn"]));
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
