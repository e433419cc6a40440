// The vbcareer tool on a fresh data folder: JSON Resume in and out, a bad
// document refused without changing anything, the report and the prepared copy.
#include "process_helpers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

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

// A data folder mounted read-only (a private mount namespace): the career
// information is exported and reported as it is; an import fails saying why
// and changes nothing.
TEST_F(VbCareerTool, AReadOnlyDataFolderIsReadButNotChanged) {
    if (std::system("unshare -r -m true 2>/dev/null") != 0) GTEST_SKIP() << "cannot mount here (unshare -r -m is not allowed)";
    test::writeFile(m_dir / "resume.json", R"({"basics": {"name": "Ann Bell", "summary": "Analyst."}})");
    ASSERT_EQ(vbcareer({"import-json", (m_dir / "resume.json").string()}), 0) << err();
    ASSERT_EQ(vbcareer({"export-json"}), 0) << err();
    const std::string exported = out();
    test::writeFile(m_dir / "other.json", R"({"basics": {"name": "Bob Cole"}})");

    const std::string data = (m_dir / "data").string(), program = (document::testing_support::programDir() / "vbcareer").string();
    auto readOnly = [&](const std::string& command, const std::string& tag) {
        const std::string script = "mount --bind " + data + " " + data + " && mount -o remount,ro,bind " + data + " && " +
                                   program + " " + command + " --data-dir " + data + " > " + (m_dir / (tag + ".out")).string() +
                                   " 2> " + (m_dir / (tag + ".err")).string() + "; echo $? > " + (m_dir / (tag + ".status")).string();
        EXPECT_EQ(std::system(("unshare -r -m sh -c '" + script + "'").c_str()), 0);
        return test::readFile(m_dir / (tag + ".status"));
    };
    EXPECT_EQ(readOnly("export-json", "export"), "0\n") << test::readFile(m_dir / "export.err");
    EXPECT_EQ(test::readFile(m_dir / "export.out"), exported);
    EXPECT_EQ(readOnly("report", "report"), "0\n") << test::readFile(m_dir / "report.err");
    EXPECT_NE(test::readFile(m_dir / "report.out").find("Analyst."), std::string::npos);
    EXPECT_EQ(readOnly("import-json " + (m_dir / "other.json").string(), "import"), "1\n");
    EXPECT_NE(test::readFile(m_dir / "import.err").find("Read-only file system"), std::string::npos)
        << test::readFile(m_dir / "import.err");
    ASSERT_EQ(vbcareer({"export-json"}), 0) << err();
    EXPECT_EQ(out(), exported);
}

TEST_F(VbCareerTool, RefusesBadCommandLines) {
    EXPECT_EQ(vbcareer({"frobnicate"}), 2);
    EXPECT_EQ(vbcareer({"import-json"}), 1);
    EXPECT_NE(err().find("import-json needs one FILE"), std::string::npos);
    EXPECT_EQ(vbcareer({"import-json", (m_dir / "missing.json").string()}), 1);
    EXPECT_NE(err().find("missing.json does not exist"), std::string::npos);
}

TEST_F(VbCareerTool, ImportsRunningWithReadersAndEachOtherLoseNothing) {
    const std::string names[] = {"Ann Bell", "Bob Cole"};
    for (int i = 0; i < 2; ++i)
        test::writeFile(m_dir / ("resume" + std::to_string(i) + ".json"), R"({"basics": {"name": ")" + names[i] + R"("}})");
    auto runIn = [&](const std::string& tag, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, {"--data-dir", (m_dir / "data").string()});
        return document::testing_support::run(document::testing_support::programDir() / "vbcareer", arguments,
                                              m_dir / (tag + ".out"), m_dir / (tag + ".err"));
    };
    auto exportedName = [&] {
        if (runIn("check", {"export-json"}) != 0) return "export failed: " + test::readFile(m_dir / "check.err");
        const std::string json = test::readFile(m_dir / "check.out");
        for (const std::string& name : names)
            if (json.find("\"name\": \"" + name + "\"") != std::string::npos) return name;
        return "neither name in " + json;
    };
    ASSERT_EQ(vbcareer({"import-json", (m_dir / "resume0.json").string()}), 0) << err();

    // Each import, while another window keeps opening the record, is what is stored afterwards.
    for (int round = 1; round <= 4; ++round) {
        std::atomic<bool> saving = true;
        std::thread reader([&] {
            while (saving) (void)runIn("reader", {"export-json"});
        });
        const int status = runIn("import", {"import-json", (m_dir / ("resume" + std::to_string(round % 2) + ".json")).string()});
        saving = false;
        reader.join();
        ASSERT_EQ(status, 0) << test::readFile(m_dir / "import.err");
        EXPECT_EQ(exportedName(), names[round % 2]) << "round " << round;
    }

    // Two imports at once: both wait their turn, and the record is one of them, whole.
    for (int round = 0; round < 3; ++round) {
        int statuses[2] = {-1, -1};
        std::thread first([&] { statuses[0] = runIn("first", {"import-json", (m_dir / "resume0.json").string()}); });
        std::thread second([&] { statuses[1] = runIn("second", {"import-json", (m_dir / "resume1.json").string()}); });
        first.join();
        second.join();
        EXPECT_EQ(statuses[0], 0) << test::readFile(m_dir / "first.err");
        EXPECT_EQ(statuses[1], 0) << test::readFile(m_dir / "second.err");
        const std::string stored = exportedName();
        EXPECT_TRUE(stored == names[0] || stored == names[1]) << stored;
    }
}

TEST_F(VbCareerTool, ACareerFolderThatCannotBeExaminedEndsWithAMessage) {
    // A folder that loops back on itself: examining it fails, as a folder without permission does.
    std::filesystem::create_directories(m_dir / "data/i18n/us");
    std::filesystem::create_directory_symlink(m_dir / "data/i18n/us/0", m_dir / "data/i18n/us/0");
    EXPECT_EQ(vbcareer({"export-json"}), 1);
    EXPECT_TRUE(err().starts_with("vbcareer: ")) << err();
}

}  // namespace
}  // namespace vb::career
