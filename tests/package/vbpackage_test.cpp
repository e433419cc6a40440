// The vbpackage tool: a package's whole life without a window, composed
// from a JSON Resume; the merged letters of three database companies.
#include "career/json_resume.h"
#include "career_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace vb::package {
namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class VbPackageTool : public ::testing::Test {
protected:
    void SetUp() override {
        json = dir / "career.json";
        test::writeFile(json, career::ExportJsonResume(compose::testing::OrdinaryCareer()));
    }
    int run(std::vector<std::string> words) {
        std::string command = quoted((test::binDir() / "vbpackage").string()) + " --data-dir " + quoted((dir / "data").string());
        for (const auto& word : words) command += " " + quoted(word);
        command += " >" + quoted((dir / "out").string()) + " 2>" + quoted((dir / "err").string());
        const int status = std::system(command.c_str());
        out = test::readFile(dir / "out");
        err = test::readFile(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> theme() {
        return {"--design", "Cross basic", "--orientation", "chronological", "--style", "Atlantic", "--json", json.string()};
    }
    test::TempDir dir;
    fs::path json;
    std::string out, err;
};

TEST_F(VbPackageTool, AWantAdPackageFromCreationToDeletion) {
    std::vector<std::string> create = {"create", "Acme sales", "--kind", "want-ad", "--job-title", "Sales Engineer",
                                       "--ref", "SE-42", "--posted-in", "Daily News", "--company", "Acme Tools",
                                       "--contact", "Ms. Ann Bell", "--position", "Recruiter", "--address",
                                       "1 Main St\\nSpringfield, IL 62701", "--label-type", "2"};
    const auto t = theme();
    create.insert(create.end(), t.begin(), t.end());
    ASSERT_EQ(run(create), 0) << err;
    EXPECT_EQ(run(create), 1);
    EXPECT_NE(err.find("already exists"), std::string::npos) << err;

    ASSERT_EQ(run({"list"}), 0);
    EXPECT_EQ(out, "Acme sales\n");
    ASSERT_EQ(run({"show", "ACME SALES"}), 0) << err;
    for (const char* line : {"name\tAcme sales\n", "kind\t1 want ad\n", "label\t2", "reference code\tSE-42\n",
                             "address\t1 Main St\nSpringfield, IL 62701\n", "target\t2\tAcme Tools\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;

    ASSERT_EQ(run({"report", "Acme sales"}), 0) << err;
    EXPECT_TRUE(out.starts_with("{\\rtf1"));
    for (const char* text : {"Presentation Package Report", "Sales Engineer", "SE-42", "Ann Bell", "hasn't been printed"})
        EXPECT_NE(out.find(text), std::string::npos) << text;

    ASSERT_EQ(run({"letter", "Acme sales"}), 0) << err;
    EXPECT_NE(out.find("Acme Tools"), std::string::npos);
    EXPECT_NE(out.find("Dear Ms. Bell:"), std::string::npos);

    EXPECT_EQ(run({"delete", "../data"}), 1);
    ASSERT_EQ(run({"delete", "acme sales"}), 0) << err;
    EXPECT_FALSE(fs::exists(dir / "data" / "d" / "Acme sales"));
    ASSERT_EQ(run({"list"}), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(run({"show", "Acme sales"}), 1);
    EXPECT_NE(err.find("Error while loading Acme sales."), std::string::npos) << err;
}

TEST_F(VbPackageTool, TheLettersOfThreeCompaniesDifferOnlyInTheirFacts) {
    std::vector<std::string> create = {"create", "Three", "--kind", "many", "--companies", "11,12,13", "--company-db",
                                       VB_SAMPLE_COMPANY_DB};
    const auto t = theme();
    create.insert(create.end(), t.begin(), t.end());
    ASSERT_EQ(run(create), 0) << err;

    std::vector<std::string> names, letters;
    ASSERT_EQ(run({"show", "Three", "--company-db", VB_SAMPLE_COMPANY_DB}), 0) << err;
    for (std::size_t at = out.find("target\t"); at != std::string::npos; at = out.find("target\t", at + 1)) {
        const std::size_t nameAt = out.find('\t', at + 7) + 1;
        names.push_back(out.substr(nameAt, out.find('\n', nameAt) - nameAt));
    }
    ASSERT_EQ(names.size(), 3u);
    for (const char* mfn : {"11", "12", "13"}) {
        ASSERT_EQ(run({"letter", "Three", "--company", mfn, "--company-db", VB_SAMPLE_COMPANY_DB}), 0) << err;
        EXPECT_EQ(out.find("[@"), std::string::npos);
        letters.push_back(out);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(letters[i].find(names[i]), std::string::npos) << names[i];
        for (std::size_t j = 0; j < 3; ++j)
            if (j != i) {
                EXPECT_EQ(letters[i].find(names[j]), std::string::npos) << names[j] << " in letter " << i;
            }
    }
    // The closing, after the company's lines, is the same text in every letter.
    const auto tail = [](const std::string& letter) { return letter.substr(letter.size() - 100); };
    EXPECT_EQ(tail(letters[0]), tail(letters[1]));
    EXPECT_EQ(tail(letters[1]), tail(letters[2]));
    EXPECT_EQ(run({"letter", "Three", "--company", "14", "--company-db", VB_SAMPLE_COMPANY_DB}), 1);
    EXPECT_EQ(run({"letter", "Three", "--company-db", VB_SAMPLE_COMPANY_DB}), 2);
    EXPECT_EQ(run({"letter", "Three"}), 1);  // a package of database companies needs the database
    EXPECT_NE(err.find("not installed"), std::string::npos) << err;
}

TEST_F(VbPackageTool, RefusesBadNamesAndArguments) {
    auto create = theme();
    create.insert(create.begin(), {"create", "../escape", "--kind", "one", "--company", "Acme"});
    EXPECT_EQ(run(create), 1);
    EXPECT_FALSE(fs::exists(dir / "data" / "escape"));
    EXPECT_EQ(run({"create", "x", "--kind", "sideways"}), 2);
    EXPECT_EQ(run({"frobnicate"}), 2);
}

}  // namespace
}  // namespace vb::package
