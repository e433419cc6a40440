#include "advisor/advice_pages.h"
#include "advisor/reporters.h"
#include "advisor/spell_mistake.h"
#include "foundation/file_system.h"

#include "advisor_test_support.h"

#include <gmock/gmock.h>

namespace vb::advisor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ProfileBox : public AdvisorTest {
protected:
    ProfileBox() : m_box(m_mistakes.WatchBox(WatchedBox::Profile, m_pane)) {}

    // What the wizard does on every change of the box: check, and report a
    // broken rule.
    bool Type(const std::string& text) {
        bool ok = m_box->isOk(ToCrLf(text));
        if (!ok) m_box->Report();
        return ok;
    }
    std::string Letters(std::size_t count) const { return std::string(count, 'a'); }
    std::string ShownTitle() const {
        std::string page = LastTip();
        std::size_t start = page.find("&nbsp;&nbsp;&nbsp;");
        if (start == std::string::npos) return {};
        start += 18;
        return page.substr(start, page.find("</h3>", start) - start);
    }

    std::unique_ptr<CMistakeComposite> m_box;
};

TEST_F(ProfileBox, TheProfileMayHave630CharactersAfterTrimming) {
    // Letters only: the long runs are not words the spelling rule would test
    // (no lower-case check passes an all-"a" word, so use capitals).
    std::string profile(630, 'A');
    EXPECT_TRUE(Type("  " + profile + " \n"));
    EXPECT_FALSE(Type(profile + "A"));
    EXPECT_EQ(ShownTitle(), Title(10004));
    EXPECT_EQ(m_pane->tips.size(), 1u);
}

TEST_F(ProfileBox, PronounRuleCatchesCapitalIAndMyOrMeBetweenBlanks) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"the team I led", false}, Case{"I\tled", false}, Case{"led\r\nI\r\nmanaged", false},
                          Case{"the team i led", true}, Case{"with my team", false}, Case{"with MY team", false},
                          Case{"for me and the team", false}, Case{"the team with me\nand", false},
                          Case{"My team", true}, Case{"Me and the team", true}, Case{"the team of MIT", true}}) {
        EXPECT_EQ(m_box->Rule(1).isOk(ToCrLf(c.text)), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(m_box->isOk(ToCrLf(c.text)));
            EXPECT_EQ(m_box->CurrentRule(), &m_box->Rule(1)) << c.text;
        }
    }
}

TEST_F(ProfileBox, BulletMarksBreakTheBulletRule) {
    for (const char* text : {"the team · the project", "# the team", "> the team", "the * team"}) {
        EXPECT_FALSE(m_box->isOk(text)) << text;
        EXPECT_EQ(m_box->CurrentRule(), &m_box->Rule(2)) << text;
    }
}

// Texts as people type them, with what a reader makes of them: the pronoun
// and bullet rules look at words and line starts, not at bare characters.
TEST_F(ProfileBox, PronounAndBulletRulesReadWordsAndLineStartsAsAReaderDoes) {
    struct Case {
        const char* text;
        bool pronounsOk;
        bool bulletsOk;
    };
    const Case cases[] = {
        {"Senior developer: C#, .NET and SQL", true, true},
        {"Ranked #42 of 300 sales people", true, true},
        {"#1 in regional sales 2019", true, true},
        {"Grew ME markets by 40%", true, true},
        {"AI tools for the team", true, true},
        {"Cut costs by -3% in 2020", true, true},
        {"Bilingual (English/Spanish)", true, true},
        {"Sales\n\u2022 Led a team of 5\n\u2022 Opened 3 stores", true, false},
        {"Duties:\n- Led a team of 5\n- Opened 3 stores", true, false},
        {"  * Led a team", true, false},
        {"Led a team \u2013 and\n\u2013 opened 3 stores", true, false},
        {"Sales \u00B7 Marketing", true, false},
        {"I'm a team player", false, true},
        {"Since 2010 I've led the team", false, true},
        {"Led the team (with me as coach)", false, true},
        {"The team and I, together", false, true},
        {"Led sales\r\nmy team won", false, true},
        {"Asked why: \u201CI\u2019d do it again\u201D", false, true},
    };
    for (const Case& c : cases) {
        const std::string text = ToCrLf(c.text);
        EXPECT_EQ(m_box->Rule(1).isOk(text), c.pronounsOk) << c.text;
        EXPECT_EQ(m_box->Rule(2).isOk(text), c.bulletsOk) << c.text;
    }
}

// Quotes around a word are not part of it: "'managed-team'" holds the words
// "managed" and "team", both known.
TEST_F(ProfileBox, QuotesAroundWordsAreNotSpelledAsPartOfThem) {
    for (const char* text : {"the 'managed-team' project", "the \u2018team\u2019 project", "the teams' sales"})
        EXPECT_TRUE(m_box->Rule(3).isOk(ToCrLf(text))) << text;
    EXPECT_FALSE(m_box->Rule(3).isOk("the 'mangae' project"));
}

TEST_F(ProfileBox, OnlyTheFirstBrokenRuleInOrderIsReported) {
    EXPECT_FALSE(Type(std::string(640, 'A') + " with my team · mangae"));
    EXPECT_EQ(ShownTitle(), Title(10004));
    EXPECT_FALSE(Type("with my team · mangae"));
    EXPECT_EQ(ShownTitle(), Title(10023));
    EXPECT_FALSE(Type("the team · mangae"));
    EXPECT_EQ(ShownTitle(), Title(10024));
    EXPECT_FALSE(Type("the team mangae"));
    EXPECT_EQ(ShownTitle(), Title(10020));
}

// The help window beeps for a tip page other than the one it shows and
// ignores the same page again; these are the pages it is given.
TEST_F(ProfileBox, FixingTheTextBringsBackDoingFineAndTheSameRuleGivesTheSamePage) {
    EXPECT_FALSE(Type("with my team"));
    EXPECT_FALSE(Type("with my team "));
    ASSERT_EQ(m_pane->tips.size(), 2u);
    EXPECT_EQ(m_pane->tips[0], m_pane->tips[1]);
    EXPECT_TRUE(m_pane->defaults.empty());

    EXPECT_TRUE(Type("the team"));
    ASSERT_EQ(m_pane->defaults.size(), 1u);
    EXPECT_EQ(m_pane->defaults.back(), m_reporters.DoingFinePage().url);
    EXPECT_THAT(PageAt(m_pane->defaults.back()), HasSubstr("<h3 class=\"noerror\">You're doing fine</h3>"));

    EXPECT_FALSE(Type("the team · the project"));
    ASSERT_EQ(m_pane->tips.size(), 3u);
    EXPECT_NE(m_pane->tips[2], m_pane->tips[0]);
    EXPECT_EQ(ShownTitle(), Title(10024));
}

TEST_F(ProfileBox, WithWarningsOffNothingIsShownButTheRuleStillFails) {
    m_pane->SetWarn(false);
    EXPECT_FALSE(Type("with my team"));
    EXPECT_FALSE(Type("the team mangae"));
    EXPECT_TRUE(Type("the team"));
    EXPECT_TRUE(m_pane->tips.empty());
    EXPECT_TRUE(m_pane->defaults.empty());

    m_pane->SetWarn(true);
    EXPECT_FALSE(Type("with my team"));
    EXPECT_EQ(m_pane->tips.size(), 1u);
}

TEST_F(ProfileBox, ReportersMadeLaterFollowThePanesSetting) {
    m_pane->SetWarn(false);
    auto honors = m_mistakes.WatchBox(WatchedBox::Honors, m_pane);
    EXPECT_FALSE(honors->isOk("with my team"));
    honors->Report();
    EXPECT_TRUE(m_pane->tips.empty());
}

TEST_F(ProfileBox, MisspellingsAreReportedWithSuggestionsOrNoSuggestions) {
    EXPECT_FALSE(Type("NASA 2004 3rd the teem recieve zzqxw b&w"));
    const auto& spelling = dynamic_cast<const CSpellMistake&>(m_box->Rule(3));
    EXPECT_EQ(spelling.Misspelled(), (std::vector<std::string>{"teem", "recieve", "zzqxw", "b&w"}));
    std::string page = LastTip();
    EXPECT_THAT(page, HasSubstr("The following words seem to be mispelled: <b>teem</b>, <b>recieve</b>, "
                                "<b>zzqxw</b>, <b>b&amp;w</b>. "));
    EXPECT_THAT(page, HasSubstr("<b>Misspelled word:</b> recieve\r<br><b>Possible corrections:</b> receive"));
    EXPECT_THAT(page, HasSubstr("<b>Misspelled word:</b> zzqxw\r<br><b>Possible corrections:</b> no suggestions\r<br>"));
    EXPECT_THAT(page, Not(HasSubstr("b&w")));
}

// The engine of the fixture, counting how often it is asked for suggestions.
class CountingEngine final : public spelling::SpellEngine {
public:
    explicit CountingEngine(std::shared_ptr<spelling::SpellEngine> engine) : m_engine(std::move(engine)) {}
    bool Open(const spelling::Dictionary& dictionary, const std::filesystem::path& user) override { return m_engine->Open(dictionary, user); }
    void Close() override { m_engine->Close(); }
    bool IsOpen() const override { return m_engine->IsOpen(); }
    bool IsCorrect(std::string_view word) override { return m_engine->IsCorrect(word); }
    std::string Suggestion(std::string_view word, int index) override {
        if (index == 0) ++lookups;
        return m_engine->Suggestion(word, index);
    }
    bool AddWord(std::string_view word) override { return m_engine->AddWord(word); }
    int lookups = 0;

private:
    std::shared_ptr<spelling::SpellEngine> m_engine;
};

// Binary data or a long list of unknown words must not keep the engine
// busy for minutes: tokens that are not words are skipped, and suggestions
// are looked up once per word for the first 20 distinct words only.
TEST_F(AdvisorTest, SpellingSkipsNonWordsAndLooksUpAFewSuggestions) {
    auto engine = std::make_shared<CountingEngine>(m_engine);
    CSpellMistake rule(m_reporters.NullReporter(), m_reporters.NullReporter(), engine, m_texts);
    std::string text = std::string("bin\x01ary \xff\xfe") + " " + std::string(65, 'x') + " caf\xc3\xa9x";
    for (int word = 0; word < 30; ++word) text += " zq" + std::string(1, static_cast<char>('a' + word % 26)) + std::to_string(word / 26) + "q";
    for (int repeat = 0; repeat < 50; ++repeat) text += " teem";
    ASSERT_FALSE(rule.isOk(text));
    ASSERT_EQ(rule.Misspelled().size(), 1u + 30u + 50u);
    EXPECT_EQ(rule.Misspelled().front(), "caf\xc3\xa9x");

    const std::string report = rule.ReportText();
    EXPECT_EQ(engine->lookups, 20);
    EXPECT_THAT(report, HasSubstr("<b>Misspelled word:</b> zqs0q"));    // the 20th distinct word
    EXPECT_THAT(report, Not(HasSubstr("<b>Misspelled word:</b> zqt0q")));  // the 21st
    EXPECT_TRUE(rule.Suggestions("teem").empty());
    EXPECT_TRUE(rule.HasSuggestionsLookedUp("zqa0q"));
    EXPECT_FALSE(rule.HasSuggestionsLookedUp("teem"));
    (void)rule.Suggestions("zqa0q");
    EXPECT_EQ(engine->lookups, 20);

    // Repeats of a word cost one lookup.
    ASSERT_FALSE(rule.isOk(" teem teem teem teem"));
    EXPECT_THAT(rule.ReportText(), HasSubstr("<b>Possible corrections:</b> team"));
    EXPECT_EQ(engine->lookups, 21);
}

TEST_F(ProfileBox, TheSpellingPageIsRewrittenOnlyWhenTheReportChanges) {
    EXPECT_FALSE(Type("the teem"));
    std::string first = m_pane->tips.back();
    EXPECT_FALSE(Type("the teem "));
    EXPECT_EQ(m_pane->tips.back(), first);
    EXPECT_FALSE(Type("the teem mangae"));
    EXPECT_NE(m_pane->tips.back(), first);
    EXPECT_FALSE(std::filesystem::exists(foundation::GFileSystem::FromFileUrl(first)));
}

TEST_F(AdvisorTest, WithoutADictionaryTheSpellingRulePasses) {
    m_engine->Close();
    auto box = m_mistakes.WatchBox(WatchedBox::Activities, m_pane);
    EXPECT_TRUE(box->isOk("zzqxw mangae teem"));
    GSemanticMistakes noEngine(m_reporters, m_texts, LoadActionVerbs(), nullptr);
    EXPECT_TRUE(noEngine.WatchBox(WatchedBox::Profile, m_pane)->isOk("zzqxw"));
}

TEST_F(AdvisorTest, StepEightBoxesWatchTheirLengthFirst) {
    struct Case {
        WatchedBox box;
        int text;
    };
    for (const Case& c : {Case{WatchedBox::Honors, 10028}, Case{WatchedBox::Activities, 10029},
                          Case{WatchedBox::InternationalExposure, 10030}}) {
        auto box = m_mistakes.WatchBox(c.box, m_pane);
        EXPECT_TRUE(box->isOk(std::string(200, 'A')));
        EXPECT_FALSE(box->isOk(std::string(201, 'A') + " with my team"));
        box->Report();
        EXPECT_THAT(LastTip(), HasSubstr(EscapeHtml(Title(c.text)))) << c.text;
        EXPECT_EQ(RulesOf(c.box).size(), 4u);
    }
}

TEST_F(AdvisorTest, EachRuleHasItsPageWhichGoesWithTheBox) {
    auto box = m_mistakes.WatchBox(WatchedBox::Profile, m_pane);
    auto pages = foundation::GFileSystem::ListFiles(HelpFolder(), "tmp_*.html");
    // Length, pronouns, bullets and the "doing fine" page; the spelling
    // rule writes its page when it reports.
    EXPECT_EQ(pages.Count(), 4u);
    EXPECT_FALSE(box->isOk("the teem"));
    box->Report();
    EXPECT_EQ(foundation::GFileSystem::ListFiles(HelpFolder(), "tmp_*.html").Count(), 5u);
    box.reset();
    auto left = foundation::GFileSystem::ListFiles(HelpFolder(), "tmp_*.html");
    ASSERT_EQ(left.Count(), 1u);  // the "doing fine" page lives for the run
    EXPECT_EQ(HelpFolder() / left.Items().front(), m_reporters.DoingFinePage().path);
}

TEST_F(AdvisorTest, AClosedPaneMakesReportingSilent) {
    auto box = m_mistakes.WatchBox(WatchedBox::Profile, m_pane);
    std::weak_ptr<RecordingPane> pane = m_pane;
    m_pane.reset();
    ASSERT_TRUE(pane.expired());
    EXPECT_FALSE(box->isOk("with my team"));
    box->Report();
    EXPECT_TRUE(box->isOk("the team"));
}

}  // namespace
}  // namespace vb::advisor::test
