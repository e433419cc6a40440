#include "app/tips.h"

#include "foundation/resources.h"
#include "isis/isis_application.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::app {
namespace {

// A tips database of the given records (field 10 values) in a fresh folder.
class TipBookTest : public ::testing::Test {
protected:
    void Make(std::initializer_list<const char*> values) {
        auto space = m_engine.createSpace("tips");
        ASSERT_TRUE(space) << space.message();
        for (const char* value : values) {
            auto mfn = space->newRecord(0);
            ASSERT_TRUE(mfn);
            isis::Record record(*mfn);
            record.add(10, value);
            ASSERT_TRUE(space->put(0, std::move(record)));
            ASSERT_TRUE(space->write(0));
        }
    }
    void Delete(int mfn) {
        auto space = m_engine.openSpace("tips");
        ASSERT_TRUE(space);
        ASSERT_TRUE(space->read(0, mfn));
        isis::Record record = space->record(0);
        record.setStatus(isis::RecordStatus::LogicallyDeleted);
        ASSERT_TRUE(space->put(0, record));
        ASSERT_TRUE(space->write(0));
    }

    test::TempDir m_dir;
    isis::IsisApplication m_engine{m_dir.path()};
};

TEST_F(TipBookTest, RendersTextAndAttributionLineOnlyWhenThereIsOne) {
    Make({"^cWork hard.^aA. Person", "^cNo one said this."});
    TipBook book(m_engine, "tips");
    ASSERT_EQ(book.Count(), 2);
    const auto quoted = book.Show(1);
    ASSERT_TRUE(quoted);
    // A line break, the text, the breaks of "##", the attribution.
    EXPECT_EQ(quoted->text, "\nWork hard.\n\n-- A. Person");
    const auto plain = book.Show(2);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text.find("--"), std::string::npos) << plain->text;
    EXPECT_NE(plain->text.find("No one said this."), std::string::npos);
}

TEST_F(TipBookTest, NumbersOutsideTheBookStartAgainAtTipOne) {
    Make({"^cfirst", "^csecond", "^cthird"});
    TipBook book(m_engine, "tips");
    struct Case {
        int asked;
        int shown;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{4, 1}, Case{99, 1}, Case{0, 1}, Case{-5, 1}}) {
        const auto shown = book.Show(c.asked);
        ASSERT_TRUE(shown) << c.asked;
        EXPECT_EQ(shown->number, c.shown) << "asked " << c.asked;
    }
}

TEST_F(TipBookTest, UnreadableTipsPassTheTurnInOneBoundedPass) {
    Make({"^cfirst", "^csecond", "^cthird"});
    Delete(2);
    TipBook book(m_engine, "tips");
    EXPECT_EQ(book.Show(2)->number, 3);
    Delete(3);
    TipBook fewer(m_engine, "tips");
    EXPECT_EQ(fewer.Show(2)->number, 1) << "after the last record the pass wraps to the first";
    Delete(1);
    TipBook none(m_engine, "tips");
    EXPECT_EQ(none.Count(), 3);
    EXPECT_FALSE(none.Show(1)) << "every record tried once, then the book gives up";
}

TEST_F(TipBookTest, MissingDatabaseHoldsNoTips) {
    TipBook book(m_engine, "nowhere/tips");
    EXPECT_FALSE(book.IsOpen());
    EXPECT_EQ(book.Count(), 0);
    EXPECT_FALSE(book.Show(1));
}

TEST(TipList, ParagraphsAttributionsAndComments) {
    const auto tips = ParseTipList(
        "# comment\n\nFirst line\ncontinues here.\n\n\n  Quoted words.  \n-- Some One\n\r\n# another\nLast");
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0].text, "First line continues here.");
    EXPECT_EQ(tips[0].attribution, "");
    EXPECT_EQ(tips[1].text, "Quoted words.");
    EXPECT_EQ(tips[1].attribution, "Some One");
    EXPECT_EQ(tips[2].text, "Last");
}

TEST(TipsDatabase, MadeOnceFromTheBuiltInListAndThenKept) {
    test::TempDir dir;
    isis::IsisApplication engine(dir.path());
    const std::filesystem::path base = "i18n/us/tips/tevo/kq/trucos";
    ASSERT_TRUE(EnsureTipsDatabase(engine, base));
    const auto builtIn = ParseTipList(*resources::find("tips/tips.txt"));
    ASSERT_GE(builtIn.size(), 45u);
    for (const TipText& tip : builtIn) EXPECT_EQ(tip.text.find('^'), std::string::npos) << tip.text;

    TipBook book(engine, base);
    ASSERT_EQ(book.Count(), static_cast<int>(builtIn.size()));
    const auto last = book.Show(book.Count());
    ASSERT_TRUE(last);
    EXPECT_NE(last->text.find(builtIn.back().text), std::string::npos);
    bool anyQuote = false;
    for (int n = 1; n <= book.Count(); ++n) {
        const TipText& tip = builtIn[static_cast<size_t>(n - 1)];
        if (tip.attribution.empty()) continue;
        anyQuote = true;
        EXPECT_NE(book.Show(n)->text.find("-- " + tip.attribution), std::string::npos) << n;
    }
    EXPECT_TRUE(anyQuote);

    // A database that exists is the user's: a second start does not replace it.
    {
        auto space = engine.openSpace(base);
        ASSERT_TRUE(space);
        auto mfn = space->newRecord(0);
        isis::Record own(*mfn);
        own.add(10, "^cMy own tip");
        ASSERT_TRUE(space->put(0, std::move(own)));
        ASSERT_TRUE(space->write(0));
    }
    ASSERT_TRUE(EnsureTipsDatabase(engine, base));
    TipBook again(engine, base);
    EXPECT_EQ(again.Count(), book.Count() + 1);
}

}  // namespace
}  // namespace vb::app
