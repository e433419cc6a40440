// The vbdesign command-line tool: RTF to standard output, one error a line
// to standard error, exit status 0 without errors and 1 with.
#include <gtest/gtest.h>

#include <string>

#include "document/rtf_error.h"
#include "process_helpers.h"
#include "support/test_support.h"

namespace vb::document {
namespace {

using testing_support::programDir;
using testing_support::run;

class VbDesignTool : public ::testing::Test {
protected:
    int render(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"render"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return run(programDir() / "vbdesign", all, dir / "out.rtf", dir / "err.txt");
    }
    std::string out() { return vb::test::readFile(dir / "out.rtf"); }
    std::string err() { return vb::test::readFile(dir / "err.txt"); }

    vb::test::TempDir dir;
};

TEST_F(VbDesignTool, RendersASpecWithAStyleSheet) {
    vb::test::writeFile(dir / "look.rtfss", "{name: em; style-def: cs; format: \\b}");
    vb::test::writeFile(dir / "cv.rtfspec", "(doc\n(r\n(c\n(p\n(pt=Hello <em=world>)\np)\nc)\nr)\ndoc)\n");
    ASSERT_EQ(render({"--style", (dir / "look.rtfss").string(), "--check", (dir / "cv.rtfspec").string()}), 0);
    EXPECT_EQ(err(), "");
    EXPECT_EQ(out().rfind("{\\rtf1\\ansicpg1252\\uc0\\deff0", 0), 0u);
    EXPECT_NE(out().find("Hello {\\cs100\\b world}\\cell"), std::string::npos);
}

TEST_F(VbDesignTool, ReportsEveryErrorAndStillWritesWhatWasBuilt) {
    vb::test::writeFile(dir / "cv.rtfspec",
                        "(doc\n(r\n(c\n(p\n(pt=kept)\np)\nc)\n(c\n(cw=wide)\nc)\nr)\n(r\n(c\n(ps=x)\nc)\nr)\ndoc)\n");
    ASSERT_EQ(render({"--check", (dir / "cv.rtfspec").string()}), 1);
    const std::string base6 = std::to_string(kObjectErrorBase + 6);
    EXPECT_EQ(err(), base6 + "\tCRtfDriver.cellWalkerSyntax\tpara-style isn't a valid keyword.\n" +
                         "13\tCRtfDriver.treeWalkerRtf\tType mismatch\n");
    EXPECT_NE(out().find("\\pard\\plain\\intbl kept\\cell"), std::string::npos);

    ASSERT_EQ(render({(dir / "cv.rtfspec").string()}), 1);  // unchecked: only the width fails
    EXPECT_EQ(err(), "13\tCRtfDriver.treeWalkerRtf\tType mismatch\n");
}

TEST_F(VbDesignTool, LineBreaksInsideAnErrorStayOnItsLine) {
    vb::test::writeFile(dir / "cv.rtfspec", "(doc\n(r\n(c\nbad line\nc)\nr)\ndoc)\n");
    ASSERT_EQ(render({(dir / "cv.rtfspec").string()}), 1);
    EXPECT_EQ(err(), std::to_string(kObjectErrorBase + 11) +
                         "\tsLine is neither a recognized node nor a leaf\\nsLeaf = bad line\\n"
                         "CRtfDriver.treeWalkerBuild\tbad line has a wrong syntax\n");
}

TEST_F(VbDesignTool, BadFilesAndCommandLines) {
    vb::test::writeFile(dir / "cv.rtfspec", "(doc\n(r\n(c\nc)\nr)\ndoc)\n");
    vb::test::writeFile(dir / "look.txt", "{name: x}");
    ASSERT_EQ(render({"--style", (dir / "look.txt").string(), (dir / "cv.rtfspec").string()}), 1);
    EXPECT_EQ(err(), std::to_string(kObjectErrorBase + 2) + "\tCRtfDriver.StyleSheetFile\t" +
                         (dir / "look.txt").string() + " isn't a valid stylesheet.\n");
    EXPECT_NE(out().find("\\row}"), std::string::npos);

    ASSERT_EQ(render({(dir / "missing.rtfspec").string()}), 1);
    EXPECT_EQ(err(), std::to_string(kObjectErrorBase + 3) + "\tError: eWrongPath\\nCRtfDriver.ParseFile\t" +
                         (dir / "missing.rtfspec").string() + " doesn't exist or is unreacheable\n");
    EXPECT_EQ(out(), "");

    EXPECT_EQ(render({}), 2);
    EXPECT_EQ(render({"--style"}), 2);
}

}  // namespace
}  // namespace vb::document
