#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace vb::advisor {
namespace {

// Runs vbadvise with text on standard input; the exit status and the output.
struct ToolRun {
    int status;
    std::string out;
};

ToolRun Advise(const vb::test::TempDir& dir, const std::string& arguments, const std::string& text) {
    vb::test::writeFile(dir / "in.txt", text);
    std::string command = "\"" + (vb::test::binDir() / "vbadvise").string() + "\" " + arguments + " < \"" +
                          (dir / "in.txt").string() + "\" > \"" + (dir / "out.txt").string() + "\" 2>/dev/null";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, vb::test::readFile(dir / "out.txt")};
}

class VbAdvise : public ::testing::Test {
protected:
    void SetUp() override {
        vb::test::writeFile(m_dir / "lex" / "small.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkw\n");
        vb::test::writeFile(m_dir / "lex" / "small.dic", "6\nled\nthe\nteam\nproject\nreceive\nof\n");
        vb::test::writeFile(m_dir / "lex" / "custom.dic", "Pellandra\n");
        m_lexicon = "--lang small --lexicon \"" + (m_dir / "lex").string() + "\"";
    }
    vb::test::TempDir m_dir;
    std::string m_lexicon;
};

TEST_F(VbAdvise, PrintsEveryBrokenRuleInOrderWithMisspellingsAndSuggestions) {
    ToolRun run = Advise(m_dir, "--box honors " + m_lexicon,
                     std::string(190, 'A') + "\nI led the teem · of Pellandra zzqxw NASA 2004\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Your list of honors seems too long\n"
              "Avoid personal pronouns and articles, such as I, me and my\n"
              "You entered bullet-like characters\n"
              "Misspellings\n"
              "  teem: team\n"
              "  zzqxw: no suggestions\n");
}

TEST_F(VbAdvise, APassingTextExitsZeroSilently) {
    ToolRun run = Advise(m_dir, "--box profile " + m_lexicon, "Led the team of the project.\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(VbAdvise, BadArgumentsAreAUsageError) {
    EXPECT_EQ(Advise(m_dir, "", "").status, 2);
    EXPECT_EQ(Advise(m_dir, "--box résumé", "").status, 2);
    EXPECT_EQ(Advise(m_dir, "--box profile --lang", "").status, 2);
}

TEST_F(VbAdvise, AMissingDictionarySkipsOnlyTheSpelling) {
    ToolRun run = Advise(m_dir, "--box profile --lang xx_XX", "zzqxw with my team\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Avoid personal pronouns and articles, such as I, me and my\n");
}

}  // namespace
}  // namespace vb::advisor
