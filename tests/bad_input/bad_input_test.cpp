// Each tool fed a folder, a missing, unreadable, oversized or malformed file
// (or standard input) where it expects its input: it ends within a minute
// with the exit status and a message that says what is wrong, and nothing
// stored changes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = vb::test::readFile(entry.path());
    return files;
}

struct Case {
    const char* tool;
    std::vector<std::string> arguments;  // {DB}, {DATA}, {DIR} … stand for the fixture's paths
    std::string input;                   // standard input; /dev/null when empty
    int status;
    std::string message;                 // a fragment of standard error
};

class BadInput : public testing::Test {
protected:
    void SetUp() override {
        const fs::path bib = vb::test::vectorsDir() / "inverted";
        fs::create_directories(m_dir / "db");
        for (const char* extension : {".mst", ".xrf"})
            fs::copy_file(bib / (std::string("bib") + extension), m_dir / "db" / (std::string("bib") + extension));
        ASSERT_EQ(run("vbisis", {"invert", "{DB}", (bib / "bib.fst").string()}), 0) << err();
        vb::test::writeFile(m_dir / "files/resume.json", R"({"basics": {"name": "Ann Bell", "summary": "Analyst."}})");
        ASSERT_EQ(run("vbcareer", {"import-json", "--data-dir", "{DATA}", "{FILES}/resume.json"}), 0) << err();

        fs::create_directories(m_dir / "files/folder");
        fs::create_directories(m_dir / "files/folder.rtfss");
        fs::create_directories(m_dir / "files/folder.html");
        vb::test::writeFile(m_dir / "files/big.txt", std::string(2 << 20, 'a'));
        vb::test::writeFile(m_dir / "files/big.json", "{\"basics\": {\"summary\": \"" + std::string(5 << 20, 'a') + "\"}}");
        vb::test::writeFile(m_dir / "files/huge-number.json", R"({"basics": {"name": 1e400}})");
        vb::test::writeFile(m_dir / "files/deep.json", "{\"basics\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
        vb::test::writeFile(m_dir / "files/deep.html", repeated("<div>", 100000) + "text" + repeated("</div>", 100000));
        vb::test::writeFile(m_dir / "files/cv.rtfspec", "(doc\n(r\n(c\n(p\n(pt=Hello)\np)\nc)\nr)\ndoc)\n");
        vb::test::writeFile(m_dir / "files/words.txt", "Led a team of five.\r\n");
    }

    static std::string repeated(const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    }

    std::string expand(std::string argument) const {
        const std::pair<const char*, fs::path> names[] = {
            {"{DB}", m_dir / "db/bib"}, {"{DATA}", m_dir / "data"}, {"{FILES}", m_dir / "files"}};
        for (const auto& [name, path] : names)
            if (const auto at = argument.find(name); at != std::string::npos) argument.replace(at, std::string(name).size(), path.string());
        return argument;
    }

    // The exit status of the tool, killed after a minute (status 124).
    int run(const std::string& tool, const std::vector<std::string>& arguments, const std::string& input = {}) {
        std::string command = "timeout 60 " + quoted((vb::test::binDir() / tool).string());
        for (const std::string& argument : arguments) command += " " + quoted(expand(argument));
        command += " < " + quoted(input.empty() ? std::string("/dev/null") : expand(input));
        command += " > /dev/null 2> " + quoted((m_dir / "err.txt").string());
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const { return vb::test::readFile(m_dir / "err.txt"); }

    vb::test::TempDir m_dir;
};

TEST_F(BadInput, EveryToolSaysWhatIsWrongAndChangesNothing) {
    const Case cases[] = {
        // A folder or an unreadable file is never read as empty text.
        {"vbisis", {"invert", "{DB}", "{FILES}/folder"}, "", 1, "folder is a folder, not a file"},
        {"vbisis", {"invert", "{DB}", "{FILES}/missing.fst"}, "", 1, "missing.fst does not exist"},
        {"vbisis", {"invert", "{DB}", "/proc/self/mem"}, "", 1, "/proc/self/mem cannot be read: Input/output error"},
        {"vbisis", {"invert", "{DB}", "{FILES}/words.txt", "{FILES}/folder"}, "", 1, "folder is a folder, not a file"},
        {"vbisis", {"format", "{DB}", "1", "@{FILES}/folder"}, "", 1, "folder is a folder, not a file"},
        {"vbisis", {"load", "{DB}"}, "{FILES}/folder", 1, "cannot read the listing"},
        {"vbadvise", {"--box", "profile"}, "{FILES}/folder", 2, "standard input is a folder, not a file"},
        {"vbcareer", {"import-json", "--data-dir", "{DATA}", "{FILES}/folder"}, "", 1, "folder is a folder, not a file"},
        {"vbdesign", {"render", "--style", "{FILES}/folder.rtfss", "{FILES}/cv.rtfspec"}, "", 1,
         "Cannot load the style sheet: {FILES}/folder.rtfss is a folder, not a file"},
        {"vbconvert", {"{FILES}/folder.html", "{FILES}/out.txt"}, "", 1, "folder.html is a folder, not a file"},
        // Oversized input is refused with the limit named, before it is read.
        {"vbisis", {"invert", "{DB}", "{FILES}/big.txt"}, "", 1, "big.txt is larger than 1 MB, the most this reads"},
        {"vbisis", {"format", "{DB}", "1", "@{FILES}/big.txt"}, "", 1, "big.txt is larger than 1 MB, the most this reads"},
        {"vbadvise", {"--box", "profile"}, "{FILES}/big.txt", 2, "standard input is larger than 1 MB, the most this reads"},
        {"vbcareer", {"import-json", "--data-dir", "{DATA}", "{FILES}/big.json"}, "", 1, "big.json is larger than 4 MB"},
        {"vbconvert", {"{FILES}/deep.html", "{FILES}/out.txt"}, "", 1, "elements nested more than 1000 levels deep"},
        // Valid JSON no résumé holds.
        {"vbcareer", {"import-json", "--data-dir", "{DATA}", "{FILES}/huge-number.json"}, "", 1,
         "The file holds a number too large to read, 1e400 (line 1, column 21)."},
        {"vbcareer", {"import-json", "--data-dir", "{DATA}", "{FILES}/deep.json"}, "", 1, "more than 64 levels deep (line 1, column 75)."},
        // An empty folder name would silently mean the per-user folder.
        {"vbcareer", {"export-json", "--data-dir", ""}, "", 1, "--data-dir needs a folder"},
        {"vitabrook", {"--data-dir", ""}, "", 1, "--data-dir needs a folder"},
    };
    const auto before = snapshot(m_dir / "db");
    const auto careerBefore = snapshot(m_dir / "data");
    for (const Case& c : cases) {
        std::string line = c.tool;
        for (const std::string& argument : c.arguments) line += " " + argument;
        SCOPED_TRACE(line + (c.input.empty() ? "" : " < " + c.input));
        EXPECT_EQ(run(c.tool, c.arguments, c.input), c.status) << err();
        EXPECT_NE(err().find(expand(c.message)), std::string::npos) << err();
        EXPECT_TRUE(snapshot(m_dir / "db") == before);
        EXPECT_TRUE(snapshot(m_dir / "data") == careerBefore);
    }
}

// Input that is merely large or odd ends in bounded time with an answer.
TEST_F(BadInput, LargeButValidInputEndsInTime) {
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 65536; ++i) noise += static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    vb::test::writeFile(m_dir / "files/noise.bin", noise);
    EXPECT_EQ(run("vbadvise", {"--box", "profile"}, "{FILES}/noise.bin"), 1) << err();
    EXPECT_EQ(run("vbisis", {"format", "{DB}", "1", "x800000,lw(10),x800000"}), 0) << err();
}

}  // namespace
