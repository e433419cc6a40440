#include "advisor/advice_pages.h"

#include "advisor_test_support.h"
#include "foundation/file_system.h"

#include <gmock/gmock.h>

namespace vb::advisor::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(AdviceBodyHtml, EscapesPlainTextBreaksLinesAndLinksWebAddresses) {
    EXPECT_EQ(AdviceBodyHtml("a < b & \"c\"\nd", false), "<p>a &lt; b &amp; &quot;c&quot;<br>d</p>");
    EXPECT_EQ(AdviceBodyHtml("<b>x</b>\n", true), "<p><b>x</b><br></p>");
    EXPECT_EQ(AdviceBodyHtml("See HTTP://a.example/x?a=1&b=2 and https://b.example  now", false),
              "<p>See <a href=\"HTTP://a.example/x?a=1&amp;b=2\" target=\"_blank\">HTTP://a.example/x?a=1&amp;b=2</a> "
              "and <a href=\"https://b.example\" target=\"_blank\">https://b.example</a>  now</p>");
    EXPECT_EQ(AdviceBodyHtml("no address: http:/x", false), "<p>no address: http:/x</p>");
}

TEST_F(AdvisorTest, APageIsHeadHeadingBodyAndTail) {
    AdvicePageFile page = m_reporters.AdvicePage(10024);
    ASSERT_FALSE(page.url.empty());
    EXPECT_THAT(page.url, StartsWith("file:///"));
    EXPECT_THAT(page.path.filename().string(), StartsWith("tmp_"));
    std::string html = PageAt(page.url);
    EXPECT_THAT(html, StartsWith(m_texts.Text(kTextPageHead)));
    EXPECT_THAT(html, HasSubstr("href=\"help.css\""));
    EXPECT_THAT(html, HasSubstr("src=\"library.js\""));
    EXPECT_THAT(html, HasSubstr("<h3 class=\"error\">&nbsp;&nbsp;&nbsp;You entered bullet-like characters</h3>"));
    EXPECT_THAT(html, HasSubstr("such as *, &gt; or ·."));
    EXPECT_THAT(html, HasSubstr("target=\"_blank\">https://"));
    EXPECT_THAT(html, EndsWith(m_texts.Text(kTextPageTail)));
}

TEST_F(AdvisorTest, EveryAdviceTextHasABodyAndATitle) {
    for (int n : {10003, 10004, 10005, 10006, 10007, 10021, 10022, 10023, 10024, 10025, 10026, 10028, 10029, 10030}) {
        EXPECT_FALSE(m_texts.Text(n).empty()) << n;
        EXPECT_FALSE(m_texts.Text(n + 1000).empty()) << n + 1000;
    }
    EXPECT_EQ(m_texts.Text(11020), "Misspellings");
}

// The advice that names the program names this one (text 8700).
TEST_F(AdvisorTest, AdviceNamesTheProgramByItsOwnName) {
    const std::string program = m_texts.Text(8700);
    ASSERT_FALSE(program.empty());
    for (int n : {10004, 10024}) EXPECT_THAT(m_texts.Text(n), HasSubstr(program + " ")) << n;
    for (int n = 10000; n <= 10030; ++n) EXPECT_THAT(m_texts.Text(n), Not(HasSubstr("Pellandra"))) << n;
}

TEST_F(AdvisorTest, PagesMadeTogetherGetDifferentFilesAndTheDoingFinePageIsMadeOnce) {
    std::set<std::filesystem::path> paths;
    for (int i = 0; i < 40; ++i) paths.insert(m_reporters.AdvicePage(10023).path);
    EXPECT_EQ(paths.size(), 40u);
    const AdvicePageFile& fine = m_reporters.DoingFinePage();
    EXPECT_EQ(&fine, &m_reporters.DoingFinePage());
}

TEST_F(AdvisorTest, TheStyleSheetIsWrittenWithTheFirstPageAndKeptOtherwise) {
    EXPECT_FALSE(std::filesystem::exists(HelpFolder() / "help.css"));
    m_reporters.AdvicePage(10024);
    EXPECT_THAT(vb::test::readFile(HelpFolder() / "help.css"), HasSubstr("h3.error"));
    vb::test::writeFile(HelpFolder() / "help.css", "/* mine */");
    m_reporters.AdvicePage(10024);
    EXPECT_EQ(vb::test::readFile(HelpFolder() / "help.css"), "/* mine */");
}

TEST_F(AdvisorTest, TheDoingFineReporterMovesToTheNextPaneOnceItsPaneHasClosed) {
    ReporterPtr fine = m_reporters.DoingFineReporter(m_pane);
    auto other = std::make_shared<RecordingPane>();
    EXPECT_EQ(m_reporters.DoingFineReporter(other), fine);
    fine->Report();
    EXPECT_EQ(m_pane->defaults.size(), 1u);

    m_pane.reset();
    EXPECT_EQ(m_reporters.DoingFineReporter(other), fine);
    fine->Report();
    EXPECT_EQ(other->defaults.size(), 1u);
    EXPECT_EQ(other->reporters.count(fine.get()), 1u);
}

}  // namespace
}  // namespace vb::advisor::test
