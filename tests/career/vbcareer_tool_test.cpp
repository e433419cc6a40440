// The vbcareer tool on a fresh data folder: JSON Resume in and out, a bad
// document refused without changing anything, the report and the prepared copy.
#include "process_helpers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

class VbCareerTool : public testing::Test {
protected:
    // Runs vbcareer on the data folder; returns the exit status.
    int vbcareer(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, {"--data-dir", (m_dir / "data").string()});
        return document::testing_support::run(document::testing_support::programDir() / "vbcareer", arguments, m_dir / "out.txt", m_dir / "err.txt");
    }
    std::string out() { return test::readFile(m_dir / "out.txt"); }
    std::string err() { return test::readFile(m_dir / "err.txt"); }

    test::TempDir m_dir;
};

TEST_F(VbCareerTool, ImportsExportsAndReports) {
    const std::string resume = R"({"basics": {"name": "Ann Bell", "email": "ann@example.org", "summary": "Analyst (R&D)."},
  "work": [{"name": "Acme", "position": "Clerk", "startDate": "1999", "endDate": "2003", "highlights": ["Won"]}]})";
    test::writeFile(m_dir / "resume.json", resume);
    ASSERT_EQ(vbcareer({"import-json", (m_dir / "resume.json").string()}), 0) << err();

    ASSERT_EQ(vbcareer({"export-json"}), 0) << err();
    EXPECT_NE(out().find("\"summary\": \"Analyst (R&D).\""), std::string::npos) << out();
    EXPECT_NE(out().find("\"highlights\": [\n        \"Won\"\n      ]"), std::string::npos) << out();
    const std::string exported = out();

    test::writeFile(m_dir / "foreign.json", R"({"name": "not a resume"})");
    EXPECT_EQ(vbcareer({"import-json", (m_dir / "foreign.json").string()}), 1);
    EXPECT_NE(err().find("is not a JSON Resume document"), std::string::npos) << err();
    test::writeFile(m_dir / "broken.json", "{\"basics\": ");
    EXPECT_EQ(vbcareer({"import-json", (m_dir / "broken.json").string()}), 1);
    EXPECT_NE(err().find("is not valid JSON (line 1"), std::string::npos) << err();
    ASSERT_EQ(vbcareer({"export-json"}), 0);
    EXPECT_EQ(out(), exported);

    ASSERT_EQ(vbcareer({"report"}), 0) << err();
    EXPECT_TRUE(out().starts_with("{\\rtf1")) << out().substr(0, 100);
    EXPECT_NE(out().find("Analyst (R&D)."), std::string::npos);

    ASSERT_EQ(vbcareer({"prepare"}), 0) << err();
    EXPECT_NE(out().find("<2003>^a^b1999^cAcme^e^f2003^jClerk^qWon"), std::string::npos) << out();
    EXPECT_NE(out().find("<1000>Contact Information</1000>\r\n"), std::string::npos);
}

TEST_F(VbCareerTool, RefusesBadCommandLines) {
    EXPECT_EQ(vbcareer({"frobnicate"}), 2);
    EXPECT_EQ(vbcareer({"import-json"}), 1);
    EXPECT_NE(err().find("import-json needs one FILE"), std::string::npos);
    EXPECT_EQ(vbcareer({"import-json", (m_dir / "missing.json").string()}), 1);
    EXPECT_NE(err().find("missing.json cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace vb::career
