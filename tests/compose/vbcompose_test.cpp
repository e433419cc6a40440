// The vbcompose tool: a JSON Resume composes to RTF (which LibreOffice
// reads) and to PDF through the editor component (text in the design's
// section order, fonts embedded, US Letter pages); --list and --check-all.
#include "career/json_resume.h"
#include "career_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <string>
#include <vector>

namespace vb::compose {
namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command line, output to files; the exit status.
int run(const std::vector<std::string>& words, const fs::path& out, const fs::path& err) {
    std::string command;
    for (const auto& word : words) command += quoted(word) + " ";
    command += ">" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool onPath(const std::string& program) { return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0; }

class VbComposeTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(test::binDir() / "vbcompose")) GTEST_SKIP() << "vbcompose is built only with the user interface";
        json = dir / "ordinary.json";
        test::writeFile(json, career::ExportJsonResume(testing::OrdinaryCareer()));
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    int compose(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), (test::binDir() / "vbcompose").string());
        return run(arguments, dir / "out.txt", dir / "err.txt");
    }
    test::TempDir dir;
    fs::path json;
};

// One design of every family, each with a style sheet of its own (colour
// and grey ones).
const std::pair<const char*, const char*> kFamilyDesigns[] = {
    {"Centered basic", "Elegant"},
    {"Cross basic  with highlighted dates", "Atlantic"},
    {"Professional condensed with margin dates 1", "Elegant Black & White"},
    {"Icon basic with boxed profile and highlighted dates", "Biblos"},
    {"Light bar condensed with margin dates 2", "Mint Black & White"},
    {"Set square basic with margin dates 1", "Calais"},
    {"Dark bars basic", "Scanner Friendly"},
    {"Dark bars II condensed", "Steely Black & White"},
    {"Horizontal lines condensed  with highlighted dates", "Traditional"},
};

std::size_t positionOf(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what << " is missing from:\n" << text;
    return at;
}

TEST_F(VbComposeTool, AJsonResumeBecomesAPdfWhoseTextFollowsTheSectionOrderInEveryFamily) {
    if (!onPath("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    const fs::path pdf = dir / "resume.pdf";
    for (const auto& [design, sheet] : kFamilyDesigns) {
        ASSERT_EQ(compose({"--json", json.string(), "--design", design, "--orientation", "chronological", "--style",
                           sheet, "-o", pdf.string()}),
                  0)
            << design << ": " << test::readFile(dir / "err.txt");
        ASSERT_EQ(run({"pdftotext", "-layout", pdf.string(), (dir / "resume.txt").string()}, dir / "p.out", dir / "p.err"),
                  0);
        // Titles in capitals in some families: compare without case.
        std::string text = test::readFile(dir / "resume.txt");
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::vector<std::size_t> order;
        for (const char* what : {"jane doe", "chicago", "profile", "experience", "regional sales manager", "skills",
                                 "education", "honors & activities", "references", "john smith"})
            order.push_back(positionOf(text, what));
        for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << design << " " << i;
    }

    ASSERT_EQ(compose({"--json", json.string(), "--design", "Cross basic", "--orientation", "chronological", "--style",
                       "Atlantic", "-o", pdf.string()}),
              0);
    ASSERT_EQ(run({"pdfinfo", pdf.string()}, dir / "info.txt", dir / "info.err"), 0);
    EXPECT_NE(test::readFile(dir / "info.txt").find("612 x 792 pts"), std::string::npos) << test::readFile(dir / "info.txt");
    EXPECT_NE(test::readFile(dir / "info.txt").find("Pages:           1"), std::string::npos);
    ASSERT_EQ(run({"pdffonts", pdf.string()}, dir / "fonts.txt", dir / "fonts.err"), 0);
    // Every font is embedded: the "emb" column (fifth from the end) says yes.
    const std::string fonts = test::readFile(dir / "fonts.txt");
    std::istringstream rows(fonts);
    std::string row;
    int listed = 0;
    for (int i = 0; std::getline(rows, row); ++i) {
        if (i < 2 || row.empty()) continue;
        std::istringstream words(row);
        std::vector<std::string> columns{std::istream_iterator<std::string>(words), {}};
        ASSERT_GE(columns.size(), 5u) << row;
        EXPECT_EQ(columns[columns.size() - 5], "yes") << row;
        ++listed;
    }
    EXPECT_GT(listed, 0) << fonts;
}

// Letter and résumé of one design of every family: LibreOffice opens every
// file and finds its text.
TEST_F(VbComposeTool, LibreOfficeReadsTheComposedLetterAndResumeOfEveryFamily) {
    if (!onPath("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    std::vector<std::string> convert = {"timeout", "300", "soffice", "--headless",
                                        "-env:UserInstallation=file://" + (dir / "profile").string(), "--convert-to",
                                        "txt:Text (encoded):UTF8", "--outdir", (dir / "txt").string()};
    std::vector<std::pair<std::string, bool>> files;  // base name, letter
    for (std::size_t i = 0; i < std::size(kFamilyDesigns); ++i) {
        for (bool letter : {false, true}) {
            const std::string base = std::to_string(i) + (letter ? "-letter" : "-resume");
            std::vector<std::string> args = {"--json", json.string(), "--design", kFamilyDesigns[i].first, "--orientation",
                                             "achievements", "--style", kFamilyDesigns[i].second, "--package", "many",
                                             "-o", (dir / (base + ".rtf")).string()};
            if (letter) args.push_back("--cover");
            ASSERT_EQ(compose(args), 0) << kFamilyDesigns[i].first << ": " << test::readFile(dir / "err.txt");
            convert.push_back((dir / (base + ".rtf")).string());
            files.emplace_back(base, letter);
        }
    }
    ASSERT_EQ(run(convert, dir / "lo.out", dir / "lo.err"), 0) << test::readFile(dir / "lo.err");
    for (const auto& [base, letter] : files) {
        const std::string text = test::readFile(dir / "txt" / (base + ".txt"));
        EXPECT_NE(text.find("Jane Doe"), std::string::npos) << base << ":\n" << text;
        EXPECT_NE(text.find(letter ? "[@company_name]" : "Regional Sales Manager"), std::string::npos) << base << ":\n"
                                                                                                       << text;
    }
}

TEST_F(VbComposeTool, ListsTheThemesOfTheSituationAndRefusesWhatIsNotOffered) {
    ASSERT_EQ(compose({"--json", json.string(), "--situation", "0", "--list"}), 0) << test::readFile(dir / "err.txt");
    const std::string list = test::readFile(dir / "out.txt");
    std::size_t lines = 0;
    for (char c : list) lines += c == '\n';
    EXPECT_EQ(lines, 66u * 33u * 2u);
    EXPECT_EQ(list.find("\tchronological\t"), std::string::npos);
    EXPECT_EQ(list.rfind("Centered basic with boxed profile\tachievements\tAtlantic\n", 0), 0u);

    EXPECT_EQ(compose({"--json", json.string(), "--situation", "0", "--design", "Cross basic", "--orientation",
                       "chronological", "--style", "Atlantic", "-o", (dir / "x.rtf").string()}),
              1);
    EXPECT_NE(test::readFile(dir / "err.txt").find("no theme"), std::string::npos);
    EXPECT_EQ(compose({"--json", (dir / "missing.json").string(), "--list"}), 1);
    EXPECT_EQ(compose({"--design"}), 2);
}

TEST_F(VbComposeTool, CheckAllComposesEveryBuiltThemeWithoutErrors) {
    ASSERT_EQ(compose({"--json", json.string(), "--check-all"}), 0) << test::readFile(dir / "out.txt");
    const std::string out = test::readFile(dir / "out.txt");
    EXPECT_NE(out.find("6534 themes composed, 0 with errors, 0 not built yet"), std::string::npos) << out;
}

}  // namespace
}  // namespace vb::compose
