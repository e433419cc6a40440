#include "spelling/spell_check_session.h"

#include "spelling/hunspell_engine.h"
#include "spelling_test_support.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::spelling {
namespace {

using Step = SpellCheckSession::Step;

class SpellCheckSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.Open(test::WriteSmallDictionary(m_dir.path()), m_dir / "custom.dic")); }

    // Every word the session shows, answering each with the given button.
    template <class Answer>
    std::vector<std::string> Walk(SpellCheckSession& session, Answer answer) {
        std::vector<std::string> shown;
        for (Step step = session.Start(); step == Step::ShowWord; step = answer(session)) {
            shown.push_back(session.CurrentWord());
            if (shown.size() > 50) break;
        }
        return shown;
    }

    vb::test::TempDir m_dir;
    HunspellEngine m_engine;
};

using Words = std::vector<std::string>;

TEST_F(SpellCheckSessionTest, AWordWrongTwiceIsOfferedTwiceUnlessIgnoreAllChangeAllOrAdd) {
    const std::string text = "teem and teem, NASA 2004 3rd teem";
    test::StringDocument ignored(text);
    SpellCheckSession ignore(m_engine, ignored);
    EXPECT_EQ(Walk(ignore, [](SpellCheckSession& s) { return s.Ignore(); }), (Words{"teem", "teem", "teem"}));

    test::StringDocument ignoredAll(text);
    SpellCheckSession ignoreAll(m_engine, ignoredAll);
    EXPECT_EQ(Walk(ignoreAll, [](SpellCheckSession& s) { return s.IgnoreAll(); }), (Words{"teem"}));

    test::StringDocument changedAll(text);
    SpellCheckSession changeAll(m_engine, changedAll);
    EXPECT_EQ(Walk(changeAll, [](SpellCheckSession& s) { return s.ChangeAll(s.ChangeTo()); }), (Words{"teem"}));
    EXPECT_EQ(changedAll.Text(), "team and team, NASA 2004 3rd team");

    test::StringDocument added(text);
    SpellCheckSession add(m_engine, added);
    EXPECT_EQ(Walk(add, [](SpellCheckSession& s) { return s.Add(); }), (Words{"teem"}));
    EXPECT_EQ(vb::test::readFile(m_dir / "custom.dic"), "teem\n");
}

TEST_F(SpellCheckSessionTest, ChangeReplacesEachOccurrenceInTurn) {
    test::StringDocument document("teem of teem");
    SpellCheckSession session(m_engine, document);
    ASSERT_EQ(session.Start(), Step::ShowWord);
    EXPECT_EQ(session.Suggestions().front(), "team");
    EXPECT_EQ(session.Change("crew"), Step::ShowWord);
    EXPECT_EQ(document.Text(), "crew of teem");
    EXPECT_EQ(session.Change("team"), Step::Complete);
    EXPECT_EQ(document.Text(), "crew of team");
}

TEST_F(SpellCheckSessionTest, ChangeAllEndsWhenTheReplacementHoldsTheWord) {
    test::StringDocument document("zzqxw and zzqxw led");
    SpellCheckSession session(m_engine, document);
    ASSERT_EQ(session.Start(), Step::ShowWord);
    EXPECT_TRUE(session.Suggestions().empty());
    EXPECT_EQ(session.ChangeTo(), "zzqxw");
    EXPECT_EQ(session.ChangeAll(session.ChangeTo()), Step::Complete);
    EXPECT_EQ(document.Text(), "zzqxw and zzqxw led");

    test::StringDocument growing("teem, teem");
    SpellCheckSession grow(m_engine, growing);
    ASSERT_EQ(grow.Start(), Step::ShowWord);
    EXPECT_EQ(grow.ChangeAll("teem teem"), Step::Complete);
    EXPECT_EQ(growing.Text(), "teem teem, teem teem");
}

TEST_F(SpellCheckSessionTest, TheNextWordIsSearchedAfterTheChangedOne) {
    // After "Change all" of the first word lengthens the text before it, the
    // second word is still found where it now is.
    test::StringDocument document("teem mangae teem mangae");
    SpellCheckSession session(m_engine, document);
    ASSERT_EQ(session.Start(), Step::ShowWord);
    ASSERT_EQ(session.ChangeAll("dream team"), Step::ShowWord);
    EXPECT_EQ(session.CurrentWord(), "mangae");
    EXPECT_EQ(session.Change("manage"), Step::ShowWord);
    EXPECT_EQ(document.Text(), "dream team manage dream team mangae");
}

TEST_F(SpellCheckSessionTest, WithoutADictionaryEveryButtonAnswersNoDictionary) {
    m_engine.Close();
    test::StringDocument document("teem");
    SpellCheckSession session(m_engine, document);
    EXPECT_EQ(session.Start(), Step::NoDictionary);
    EXPECT_EQ(session.Change("x"), Step::NoDictionary);
    EXPECT_EQ(session.ChangeAll("x"), Step::NoDictionary);
    EXPECT_EQ(session.Ignore(), Step::NoDictionary);
    EXPECT_EQ(session.IgnoreAll(), Step::NoDictionary);
    EXPECT_EQ(session.Add(), Step::NoDictionary);
    EXPECT_EQ(document.Text(), "teem");
}

TEST_F(SpellCheckSessionTest, ACorrectOrEmptyDocumentCompletesAtOnce) {
    test::StringDocument correct("the team led the project, NASA 2004");
    EXPECT_EQ(SpellCheckSession(m_engine, correct).Start(), Step::Complete);
    test::StringDocument empty("");
    EXPECT_EQ(SpellCheckSession(m_engine, empty).Start(), Step::Complete);
}

}  // namespace
}  // namespace vb::spelling
