// Occurrence lists, reserved characters, escapes, scratch databases and
// the sub-field comparer.
#include "isis/gisis.h"
#include "isis/isis_string_compare.h"
#include "isis/isis_temp_space.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace vb::isis {
namespace {

namespace fs = std::filesystem;
using namespace GIsis;
using foundation::CStringList;

CStringList listOf(std::initializer_list<std::string> items) {
    CStringList list;
    for (const std::string& item : items) list.AddTail(item);
    return list;
}

std::vector<std::string> items(const CStringList& list) { return list.Items(); }

class GIsisTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scratch = CIsisTempSpace::Create(m_dir.path());
        ASSERT_TRUE(scratch) << scratch.message();
        m_scratch = std::make_unique<CIsisTempSpace>(std::move(scratch.value()));
        ASSERT_TRUE(space().newRecord(0));
        ASSERT_TRUE(space().fieldUpdate(0, "a43§one§a43§two§a10§name§"));
    }
    Space& space() { return m_scratch->Handle(); }

    test::TempDir m_dir;
    std::unique_ptr<CIsisTempSpace> m_scratch;
};

TEST_F(GIsisTest, ReplaceWithAnEmptyListLeavesNoOccurrence) {
    ASSERT_TRUE(ReplaceOccurrences(space(), 0, 43, {}));
    EXPECT_EQ(space().occurrenceCount(0, 43), 0);
    EXPECT_TRUE(ReadOccurrences(space(), 0, 43).IsEmpty());
    EXPECT_EQ(items(ReadOccurrences(space(), 0, 10)), std::vector<std::string>{"name"});
}

TEST_F(GIsisTest, LongListBecomesExactlyItsOccurrencesInOrder) {
    const CStringList list = listOf({std::string(7000, 'a'), std::string(6000, 'b'), std::string(7000, 'c')});
    ASSERT_TRUE(ReplaceOccurrences(space(), 0, 43, list));
    EXPECT_EQ(items(ReadOccurrences(space(), 0, 43)), items(list));
    ASSERT_TRUE(space().write(0));
    ASSERT_TRUE(space().read(0, 1));
    EXPECT_EQ(items(ReadOccurrences(space(), 0, 43)), items(list));

    // On a shelf of the default size the third item does not fit, and that is said.
    space().setShelfCount(2);
    ASSERT_TRUE(space().setShelfSize(1, Space::kDefaultShelfSize));
    ASSERT_TRUE(space().dummy(1));
    EXPECT_FALSE(AddOccurrences(space(), 1, 43, list));
    EXPECT_EQ(space().occurrenceCount(1, 43), 1);
}

TEST_F(GIsisTest, CopyOccurrencesSkipsEmptyOnes) {
    ASSERT_TRUE(AddOccurrence(space(), 0, "", 43));
    space().setShelfCount(2);
    ASSERT_TRUE(CopyOccurrences(space(), 0, 43, space(), 1, 50));
    EXPECT_EQ(items(ReadOccurrences(space(), 1, 50)), (std::vector<std::string>{"one", "two"}));
}

TEST(GIsisText, ReservedCharactersNeverReachStoredText) {
    EXPECT_EQ(UpdateDelimiter(), "§");
    EXPECT_TRUE(HasReservedChars("a^b"));
    EXPECT_TRUE(HasReservedChars("§ 5"));
    EXPECT_FALSE(HasReservedChars("São Paulo, 5 €"));
    EXPECT_EQ(StripReservedChars("^aSmith §5§ ^"), "aSmith 5 ");
}

TEST(GIsisText, TheNineEscapedCharactersRoundTrip) {
    const std::string typed = " #1 <b> 'q' a|b \"x\" f(y) = z \t";
    const std::string stored = GIsisFields::PrepareFieldText(typed);
    EXPECT_EQ(stored, "\x1e" "1 \x1d" "b\x1c \x1bq\x1b a\x1a" "b \x19x\x19 f\x14y\x13 \x12 z");
    for (char c : std::string("#<>'|\"()=")) EXPECT_EQ(stored.find(c), std::string::npos) << c;
    EXPECT_EQ(UnescapeIsisChars(UnescapeDesignChars(stored)), "#1 <b> 'q' a|b \"x\" f(y) = z");
    EXPECT_EQ(EscapeIsisChars("(=)"), "(=)") << "the engine escape leaves the design characters alone";
    EXPECT_EQ(EscapeDesignChars("#<>"), "#<>");
}

TEST(IsisTempSpace, TwoAliveAtOnceUseDifferentFilesAndLeaveNoneBehind) {
    test::TempDir dir;
    auto first = CIsisTempSpace::Create(dir.path());
    auto second = CIsisTempSpace::Create(dir.path());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Number(), second->Number());
    EXPECT_NE(first->Base(), second->Base());
    EXPECT_EQ(first->Handle().shelfSize(0), CIsisTempSpace::kShelfSize);
    for (auto* scratch : {&first.value(), &second.value()}) {
        ASSERT_TRUE(scratch->Handle().newRecord(0));
        ASSERT_TRUE(scratch->Handle().fieldUpdate(0, "a1§" + std::to_string(scratch->Number()) + "§"));
        ASSERT_TRUE(scratch->Handle().write(0));
    }
    ASSERT_TRUE(first->Handle().read(0, 1));
    EXPECT_EQ(first->Handle().field(0, 1, 1), std::to_string(first->Number()));
    // .mst and .xrf of each, and the lock file its writes took
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 6);
    { CIsisTempSpace released = std::move(first.value()); }
    { CIsisTempSpace released = std::move(second.value()); }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(IsisTempSpace, FilesOfAnEndedRunAreRemovedAtStart) {
    test::TempDir dir;
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a process id that no longer runs
    const std::string stale = "~isis-" + std::to_string(child) + "-1";
    const std::string live = "~isis-" + std::to_string(::getpid()) + "-999";
    for (const std::string& name : {stale + ".mst", stale + ".xrf", live + ".mst", std::string("~isis-notes.txt")})
        test::writeFile(dir / name, "x");
    CIsisTempSpace::RemoveStale(dir.path());
    EXPECT_FALSE(fs::exists(dir / (stale + ".mst")));
    EXPECT_FALSE(fs::exists(dir / (stale + ".xrf")));
    EXPECT_TRUE(fs::exists(dir / (live + ".mst")));
    EXPECT_TRUE(fs::exists(dir / "~isis-notes.txt"));
}

TEST(IsisStringCompare, SortsJobsBySubField) {
    CStringList jobs = listOf({"^aZeta^e2001", "^aalpha^e1999", "^aMike^e2000"});
    jobs.Sort(true, CIsisStringCompare('e'));
    EXPECT_EQ(items(jobs), (std::vector<std::string>{"^aalpha^e1999", "^aMike^e2000", "^aZeta^e2001"}));
}

TEST(IsisStringCompare, ComparesBySubFieldWithoutRegardToCase) {
    const std::string zeta = "^aZeta^bAcme^e2001", alpha = "^aalpha^bBeta^e1999";
    CIsisStringCompare byTitle('a');
    EXPECT_GT(byTitle.comp(zeta, alpha), 0);
    EXPECT_LT(byTitle.comp(alpha, zeta), 0);
    CIsisStringCompare byDate;
    byDate.Create('e');
    EXPECT_GT(byDate.comp(zeta, alpha), 0);
    byDate.SetSubField('\0');
    EXPECT_EQ(byDate.SubField(), '\0');
    EXPECT_EQ(byDate.comp("^aZETA", "^azeta"), 0);
    EXPECT_LT(byDate.comp("Apple", "banana"), 0);
    EXPECT_EQ(CIsisStringCompare('x').comp(zeta, alpha), 0) << "neither has the sub-field";
}

}  // namespace
}  // namespace vb::isis
