// vbisis invert, search and terms on the reference bibliographic database.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/test_support.h"
#include "vector_text.h"

namespace {

namespace fs = std::filesystem;

int run(const std::string& arguments) {
    const std::string command = (vb::test::binDir() / "vbisis").string() + " " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VbisisInverted, InvertsListsAndSearchesLikeTheReference) {
    ASSERT_TRUE(fs::exists(vb::test::binDir() / "vbisis")) << "build the vbisis target first";
    vb::test::TempDir dir;
    const fs::path reference = vb::test::vectorsDir() / "inverted";
    for (const char* extension : {".mst", ".xrf"})
        vb::test::writeFile(dir / (std::string("bib") + extension),
                            vb::test::readFile(reference / (std::string("bib") + extension)));
    const std::string db = (dir / "bib").string();
    ASSERT_EQ(run("invert --aligned " + db + " " + (reference / "bib.fst").string() + " " +
                  (reference / "bib.stw").string()),
              0);
    EXPECT_EQ(vb::test::readFile(dir / "bib.ifp"), vb::test::readFile(reference / "bib.ifp"));

    ASSERT_EQ(run("terms " + db + " > " + (dir / "terms.txt").string()), 0);
    std::string expected;
    for (const std::string& line : vb::test::vectorLines(reference / "bib.dict.txt")) expected += line + '\n';
    EXPECT_EQ(vb::test::readFile(dir / "terms.txt"), expected);

    ASSERT_EQ(run("terms " + db + " yr=2002 > " + (dir / "from.txt").string()), 0);
    EXPECT_EQ(vb::test::readFile(dir / "from.txt"), "term 1 1 YR=2002\npost 2 7 1 1\n"
                                                     "term 1 1 YR=2009\npost 5 7 1 1\neof\n");

    ASSERT_EQ(run("search " + db + " 'SMITH$ (G) DOE$' > " + (dir / "search.txt").string()), 0);
    EXPECT_EQ(vb::test::readFile(dir / "search.txt"), "hits 1\nmfns 1\n");
    EXPECT_EQ(run("search " + db + " 'A+(' 2> " + (dir / "error.txt").string()), 1);
    EXPECT_NE(vb::test::readFile(dir / "error.txt").find("column 4"), std::string::npos);
    EXPECT_EQ(run("invert " + db + " " + (dir / "missing.fst").string() + " 2> /dev/null"), 1);
}

}  // namespace
