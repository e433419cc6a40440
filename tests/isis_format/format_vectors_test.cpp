// Runs every public display-format vector (formats/cases.txt and errors.txt)
// against the vectors' format database (fmt.mst and its inverted file, read
// by the engine) and compares byte for byte.
#include <gtest/gtest.h>

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"
#include "isis/format_master_database.h"
#include "isis/inverted_file.h"
#include "isis/master_file.h"
#include "support/test_support.h"
#include "vector_files.h"

namespace vb::isis::format {
namespace {

class FormatVectors : public ::testing::Test {
protected:
    static std::filesystem::path dir() { return test::vectorsDir() / "formats"; }
    // The database is built last because it refers to both files. Members are destroyed in reverse
    // order of declaration, so it goes before the files it points to.
    void SetUp() override {
        auto opened = MasterFile::open(FileSystem::real(), dir() / "fmt", {.readOnly = true});
        ASSERT_TRUE(opened.ok()) << opened.message();
        m_masterFile = std::move(*opened);
        auto inverted = InvertedFile::open(dir() / "fmt");
        ASSERT_TRUE(inverted.ok()) << inverted.message();
        // The inverted file is moved onto the heap, so the address given to MasterFormatDatabase
        // does not change.
        m_invertedFile = std::make_unique<InvertedFile>(std::move(*inverted));
        m_database = std::make_unique<MasterFormatDatabase>(*m_masterFile, m_invertedFile.get());
    }
    Record record(const std::string& mfn) {
        // A failed read is recorded and an empty Record is returned, so the case still runs and
        // reports its output.
        auto read = m_masterFile->read(std::stoi(mfn));
        EXPECT_TRUE(read.ok()) << read.message();
        return read.ok() ? *read : Record();
    }
    struct Case {
        const char* format;
        const char* mfn;
        const char* output;
    };
    void expectOutputs(std::initializer_list<Case> cases) {
        // A single evaluator, given the database, runs all the cases, so functions such as ref()
        // can read other records.
        FormatEvaluator evaluator(m_database.get());
        for (const Case& entry : cases) {
            SCOPED_TRACE(entry.format);
            auto compiled = compileFormat(entry.format);
            ASSERT_TRUE(compiled.ok()) << compiled.message();
            auto output = evaluator.evaluate(**compiled, record(entry.mfn));
            ASSERT_TRUE(output.ok()) << output.message();
            EXPECT_EQ(*output, entry.output);
        }
    }
    std::unique_ptr<MasterFile> m_masterFile;
    std::unique_ptr<InvertedFile> m_invertedFile;
    std::unique_ptr<MasterFormatDatabase> m_database;
};

TEST_F(FormatVectors, EveryCaseGivesTheReferenceBytes) {
    FormatEvaluator evaluator(m_database.get());
    int passed = 0;
    const auto cases = test::readVectorCases(dir() / "cases.txt");
    // The lower bound makes an empty or cut-short vector file fail instead of passing with nothing
    // checked.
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
    // The summary prints even when some cases fail, showing how many matched.
    std::printf("format vectors: %d of %zu give the reference bytes\n", passed, cases.size());
}

TEST_F(FormatVectors, EveryRejectedFormatIsRejectedWithItsNumber) {
    const auto cases = test::readVectorCases(dir() / "errors.txt");
    ASSERT_GT(cases.size(), 10u);
    for (const test::VectorCase& vector : cases) {
        SCOPED_TRACE(vector["case"] + ": " + vector["format"]);
        auto compiled = compileFormat(vector["format"]);
        ASSERT_FALSE(compiled.ok());
        // Every rejection must give a column of at least 1 and a message that is not empty.
        EXPECT_GE(compiled.error().column, 1);
        EXPECT_FALSE(compiled.message().empty());
        // "-" in the error column means no code is required; any other value must equal the error
        // code.
        if (vector["error"] != "-") {
            EXPECT_EQ(compiled.error().code, std::stoi(vector["error"]));
        }
    }
}

// Outputs of the reference tool beyond the public vectors, one table per
// kind of difference a differential run found.
TEST_F(FormatVectors, NumbersWithAWidthOnlyKeepOneBlankBeforeTheMantissa) {
    expectOutputs({
        {"f(mfn,3)", "2", " 2E+00"},
        {"f(7,6)", "1", " 7E+00"},
        {"f(7,8)", "1", " 7.00E+00"},
        {"f(val(v60),10)", "1", " 2.0230E+03"},
    });
}

TEST_F(FormatVectors, NumbersArePrintedInSinglePrecision) {
    // Values are printed in single precision, so 3.14159/9 shows single-precision digits.
    expectOutputs({
        {"f(3.14159/9)", "1", "3.4906554222E-01"},
        {"f(val(v60))", "1", "2.0230000000E+03"},
        {"f(2.0/3,1,4)", "1", "0.6667"},
    });
}

TEST_F(FormatVectors, CuttingFunctionsSeeTheDataAsStoredWhateverTheMode) {
    // The case mode changes how a field is printed, not what left(), right(), mid() or replace()
    // see. In mpu, left(v20,5) gives "Intro" while v20 on its own prints in capitals.
    expectOutputs({
        {"mpu,left(v20,5)", "1", "Intro"},
        {"mhl,left(v10,5)", "1", "^aSmi"},
        {"mpu,right(v20,5)", "1", "bases"},
        {"mdl,mid(v20,1,5)", "1", "Intro"},
        {"mhu,replace(v10,'^b',' ')", "1", "^aSmith John^cDr."},
        {"mpu,left(v20,5),v20", "1", "IntroINTRODUCTION TO DATABASES"},
    });
}

TEST_F(FormatVectors, ASuffixLiteralTakesThePlaceOfTheDataEnding) {
    // In data mode, a suffix literal after a field takes the place of the ".  " ending that data
    // mode otherwise adds.
    expectOutputs({
        {"mdl,v20\"; \"", "1", "Introduction to Databases; "},
        {"mdu,v20\"; \"", "1", "INTRODUCTION TO DATABASES; "},
        {"mdl,(v30|, |)", "1", "one, two, three, "},
        {"mdl,v20", "1", "Introduction to Databases.  "},
    });
}

TEST_F(FormatVectors, HeadingAndDataModesDropMarkupBracketsInLiterals) {
    // In heading mode, markup brackets in a suffix literal are dropped ("<x>" becomes "x"); in
    // proof mode they are kept.
    expectOutputs({
        {"mhl,v20\"<x>\"", "1", "Introduction to Databasesx"},
        {"mhl,'<a=b> c'", "1", "a c"},
        {"mpl,v20\"<x>\"", "1", "Introduction to Databases<x>"},
    });
}

TEST_F(FormatVectors, LiteralsTheReferenceAcceptsAreAccepted) {
    // Each of these formats must compile and give the listed output.
    expectOutputs({
        {"mfn \", \"v3 \". \"d6", "1", "000001"},
        {"v20,'abc", "1", "Introduction to Databasesabc"},
        {"(v30,'-',ref(2,(v20)),'|')", "1", "one-Second record|two-Second record|three-Second record|"},
    });
}

TEST_F(FormatVectors, AGroupRepeatsForTheFieldsItsPassesUse) {
    // A group repeats as many times as the fields used in its passes have occurrences. A condition
    // that names no repeating field, such as p(v99), gives one pass; v30 inside the group gives
    // three.
    expectOutputs({
        {"(if p(v99) then v30 fi,'x')", "1", "x"},
        {"(if iocc=1 then v30 fi,'.')", "1", "one.."},
        {"(if p(v20) then v30 fi,'.')", "1", "one.."},
        {"(if p(v20[1]) then v30 fi,'.')", "1", "one.two.three."},
        {"(select iocc case 1: v40 elsecase v30 endsel,'.')", "1", "12.two.three."},
        {"(v60,'-',v30,'|')", "1", "2023-one|-two|-three|"},
    });
}

}  // namespace
}  // namespace vb::isis::format
