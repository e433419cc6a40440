// Runs every public display-format vector (formats/cases.txt and errors.txt)
// against the vectors' format database (fmt.mst and its inverted file, read
// by the engine) and compares byte for byte.
#include <gtest/gtest.h>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"
#include "isis/format_master_database.h"
#include "isis/inverted_file.h"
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
        auto inverted = InvertedFile::open(dir() / "fmt");
        ASSERT_TRUE(inverted.ok()) << inverted.message();
        m_invertedFile = std::make_unique<InvertedFile>(std::move(*inverted));
        m_database = std::make_unique<MasterFormatDatabase>(*m_masterFile, m_invertedFile.get());
    }
    Record record(const std::string& mfn) {
        auto read = m_masterFile->read(std::stoi(mfn));
        EXPECT_TRUE(read.ok()) << read.message();
        return read.ok() ? *read : Record();
    }
    std::unique_ptr<MasterFile> m_masterFile;
    std::unique_ptr<InvertedFile> m_invertedFile;
    std::unique_ptr<MasterFormatDatabase> m_database;
};

TEST_F(FormatVectors, EveryCaseGivesTheReferenceBytes) {
    FormatEvaluator evaluator(m_database.get());
    int passed = 0;
    const auto cases = test::readVectorCases(dir() / "cases.txt");
    ASSERT_GT(cases.size(), 200u);
    for (const test::VectorCase& vector : cases) {
        SCOPED_TRACE(vector["case"] + ": " + vector["format"]);
        auto compiled = compileFormat(vector["format"]);
        ASSERT_TRUE(compiled.ok()) << compiled.message();
        auto output = evaluator.evaluate(**compiled, record(vector["mfn"]));
        ASSERT_TRUE(output.ok()) << output.message();
        EXPECT_EQ(*output, vector["output"]);
        if (*output == vector["output"]) ++passed;
    }
    std::printf("format vectors: %d of %zu give the reference bytes\n", passed, cases.size());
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
