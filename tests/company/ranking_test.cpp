// Translation of free keywords, scoring, ordering and the cut to the best
// hits; the company lists and the wizard's filters.
#include <gtest/gtest.h>

#include "company/companies.h"
#include "company/relevance.h"
#include "company/search_hits.h"

namespace {

using namespace vb::company;
using vb::isis::Posting;
using vb::isis::PostingList;

TEST(Translate, DropsStopWordsAndQuotesEachKeyword) {
    CIsisSyntax syntax;
    syntax.Create(CompanyStopWords());
    const struct {
        const char* typed;
        const char* expression;
    } cases[] = {
        {"", ""},
        {"the a AND", ""},
        {"Los Angeles", ""},
        {" ,;. ", ""},
        {"Software, Houston", "(\"SOFTWARE\" + \"HOUSTON\")"},
        {"Müller", "(\"MULLER\")"},
        {"software software", "(\"SOFTWARE\" + \"SOFTWARE\")"},
        {"AT&T 3M Coca-Cola", "(\"AT&T\" + \"3M\" + \"COCA-COLA\")"},
        {"a^b $x abc$", "(\"A^B\" + \"$X\" + \"ABC$\")"},
    };
    for (const auto& c : cases) EXPECT_EQ(syntax.Translate(c.typed), c.expression) << c.typed;
}

TEST(Relevance, AKeywordTwiceInTheNameOutranksBothInTheProfile) {
    const PostingList postings = {{1, 130, 1, 1}, {1, 130, 1, 4}, {2, 10, 1, 1}, {2, 10, 1, 2}, {3, 10, 1, 1},
                                  {3, 130, 1, 5}, {4, 14, 1, 1},  {5, 70, 1, 1}, {6, 999, 1, 1}};
    const std::vector<ScoredRecord> expected = {{6, 1}, {4, 3}, {1, 6}, {5, 10}, {3, 15}, {2, 24}};
    EXPECT_EQ(GRelevance::ScoreAndOrder(postings), expected);
}

TEST(Relevance, EqualScoresStayInMfnOrderAndLookupRecordsAreNoHits) {
    const PostingList postings = {{3, 10, 1, 1}, {5, 130, 1, 1}, {7, 10, 1, 1}, {9, 10, 1, 1}, {12, 998, 1, 1}};
    const std::vector<ScoredRecord> expected = {{5, 3}, {3, 12}, {7, 12}, {9, 12}};
    EXPECT_EQ(GRelevance::ScoreAndOrder(postings, 10), expected);
    EXPECT_TRUE(GRelevance::ScoreAndOrder({}).empty());
}

TEST(Relevance, KeepsTheBest2000) {
    for (int matching : {5000, 2001, 2000, 3}) {
        PostingList postings;
        // Scores cycle 1, 3, 12, 10 over the MFNs.
        const int tags[] = {999, 14, 10, 70};
        for (int mfn = 1; mfn <= matching; ++mfn) postings.push_back({mfn, tags[mfn % 4], 1, 1});
        const auto ordered = GRelevance::ScoreAndOrder(postings);
        const auto kept = GRelevance::KeepBest(ordered);
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(std::min(matching, 2000))) << matching;
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), ordered.end() - static_cast<long>(kept.size())));
        if (matching == 2001) {
            // The one dropped has the lowest score and, among those, the lowest MFN.
            EXPECT_EQ(ordered.front().mfn, 4);
            EXPECT_EQ(ordered.front().score, 1);
            EXPECT_EQ(kept.front().mfn, 8);
        }
        if (matching == 5000) {
            int twelves = 0, tens = 0;
            for (const auto& r : kept) (r.score == 12 ? twelves : tens) += 1;
            EXPECT_EQ(twelves, 1250);
            EXPECT_EQ(tens, 750);
        }
    }
}

std::vector<vb::isis::Mfn> mfns(const std::vector<CCompany>& companies) {
    std::vector<vb::isis::Mfn> out;
    for (const auto& c : companies) out.push_back(c.Mfn);
    return out;
}

TEST(Companies, CursorWrapsAndRemovalHandsOnToTheFollower) {
    CCompanies list;
    list.MoveToNext();  // no cursor yet: ignored
    EXPECT_EQ(list.Cursor(), 0);
    for (int mfn : {10, 20, 30}) list.Add(MakeCompany("c" + std::to_string(mfn), mfn));
    EXPECT_EQ(list.Current()->Mfn, 30);
    list.MoveToNext();
    EXPECT_EQ(list.Current()->Mfn, 10);
    list.MoveToPrevious();
    EXPECT_EQ(list.Current()->Mfn, 30);
    list.AddHead(MakeCompany("c5", 5));
    EXPECT_EQ(mfns(list.ListOrder()), (std::vector<vb::isis::Mfn>{5, 10, 20, 30}));
    EXPECT_EQ(list.Item("mfn=20")->Name, "c20");
    EXPECT_FALSE(list.Item("mfn=21"));
    EXPECT_FALSE(list.Item(0));
    list.setCurrentByMfn(20);
    list.Remove(20);
    EXPECT_EQ(list.Current()->Mfn, 30);
    list.Remove(30);  // the last: the first becomes current
    EXPECT_EQ(list.Current()->Mfn, 5);
    list.Remove(10);
    list.Remove(5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Current());
    list.MoveToLast();
    EXPECT_EQ(list.Cursor(), 0);
}

TEST(Companies, HitsRunFromTheBestDown) {
    CHits hits;
    EXPECT_EQ(hits.MaxScore(), 0);
    for (auto [mfn, score] : {std::pair{4, 3}, {2, 12}, {9, 12}, {1, 24}}) hits.Add(MakeCompany("", mfn, score));
    EXPECT_EQ(hits.MaxScore(), 24);
    EXPECT_EQ(mfns(hits.ListOrder()), (std::vector<vb::isis::Mfn>{1, 9, 2, 4}));
    hits.MoveToFirst();
    EXPECT_EQ(hits.Current()->Mfn, 1);
    hits.MoveToNext();
    EXPECT_EQ(hits.Current()->Mfn, 9);
    hits.MoveToLast();
    EXPECT_EQ(hits.Current()->Mfn, 4);
    hits.MoveToNext();
    EXPECT_EQ(hits.Current()->Mfn, 1);
    hits.MoveToPrevious();
    EXPECT_EQ(hits.Current()->Mfn, 4);
    EXPECT_EQ(mfns(hits.makeCompaniesInstance().ListOrder()), (std::vector<vb::isis::Mfn>{1, 9, 2, 4}));
}

TEST(SearchHits, FiltersSetFlagsAndCountsFollowThem) {
    auto hit = [](vb::isis::Mfn mfn, float sales, float employees, int sector, int state) {
        CSearchHit h;
        h.Mfn = mfn;
        h.Sales = sales;
        h.Employees = employees;
        h.SectorCode = sector;
        h.StateCode = state;
        return h;
    };
    CSearchHits hits;
    hits.Create({hit(1, 50, 0, 1, 1), hit(2, 500, 20, 1, 2), hit(3, 5, 5, 2, 1), hit(4, 0, 0, 3, 3)});
    const std::set<int> sectors = {1, 2}, states = {1};
    hits.FilterByStateAndSector(&sectors, &states);
    EXPECT_EQ(hits.StateAndSectorCount(), 2);  // 1 and 3
    hits.FilterByStateAndSector(nullptr, &states);
    EXPECT_EQ(hits.StateAndSectorCount(), 0);
    hits.FilterByStateAndSector(&sectors, &states);

    const struct {
        bool nullSales, nullEmployees;
        std::vector<bool> discarded;  // by sales or employees, per hit
    } cases[] = {
        {true, true, {false, false, false, false}},
        {true, false, {true, false, true, true}},    // employees 10..100
        {false, true, {false, true, true, true}},    // sales 10..100
        {false, false, {false, false, true, true}},  // inside either range stays: hit 1 has 0 employees
    };
    for (const auto& c : cases) {
        hits.FilterBySalesAndEmployees(100, 10, 100, 10, c.nullSales, c.nullEmployees);
        for (int i = 1; i <= hits.Count(); ++i)
            EXPECT_EQ(hits.Item(i)->DiscardedBySalesOrEmployees, c.discarded[static_cast<std::size_t>(i - 1)])
                << c.nullSales << c.nullEmployees << " hit " << i;
    }
    EXPECT_EQ(hits.SalesAndEmployeesCount(), 1);  // hit 1: in sector and state, and its sales are in range
    EXPECT_FALSE(hits.Item(5));
}

}  // namespace
