// The company database object over a database made by the builder:
// browsing, sectors, cards, the keyword search and its events.
#include "company/company_db.h"

#include <gtest/gtest.h>

#include "company/search_hits.h"
#include "company_fixture.h"

namespace {

using namespace vb::company;
using vb::isis::Mfn;

// Records the events the database reports, in order.
class Recorder : public ICompanyDbObserver {
public:
    // Each event appends a word and a space, so a sequence reads like "ranking finished hit ".
    void FinishedNewSearch(ICompanyDB&) override { events += "finished "; }
    void RankingResults(ICompanyDB&) override { events += "ranking "; }
    void CompanyChanged(ICompanyDB&) override { events += "company "; }
    // SetCurrentHit is seen to report a plain hit change and then a set one, "hit hit(set) ".
    void HitChanged(ICompanyDB&, bool set) override { events += set ? "hit(set) " : "hit "; }
    // This returns the events so far and clears them, so each check sees only what happened since
    // the last take.
    std::string take() { return std::exchange(events, {}); }
    std::string events;
};

class CompanyDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda returns 3 only for the argument 4, and the fixture holds four companies. The
        // tests expect MFN 3 as the company of the day.
        ASSERT_TRUE(db.Create(fixture.base, kOrderName, &recorder, [](int n) { return n == 4 ? 3 : 0; }).ok());
    }
    // CurrentCompanyMfn returns text. std::stoi throws if that text holds no number.
    Mfn current() const { return static_cast<Mfn>(std::stoi(db.CurrentCompanyMfn())); }
    bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    vb::test::CompanyFixture fixture;
    Recorder recorder;
    CCompanyDb db;
};

// For kOrderSales, 1500 (MFN 1) comes before 20 (MFN 3). The two companies with no sales follow by
// name: Brace (2), then Old Mill (4).
TEST_F(CompanyDbTest, BrowsesEveryOrderAndStaysPutAtBothEnds) {
    const struct {
        int order;
        std::vector<Mfn> mfns;
    } cases[] = {{kOrderName, {3, 2, 4, 1}},
                 {kOrderState, {3, 4, 2, 1}},
                 {kOrderSales, {1, 3, 2, 4}},
                 {kOrderEmployees, {1, 2, 3, 4}},
                 {kOrderSector, {4, 2, 3, 1}}};
    for (const auto& c : cases) {
        db.SetOrder(c.order);
        db.MoveToFirstCompany();
        std::vector<Mfn> seen = {current()};
        for (int i = 0; i < 3; ++i) {
            db.MoveToNextCompany();
            seen.push_back(current());
        }
        EXPECT_EQ(seen, c.mfns) << c.order;
        recorder.take();
        db.MoveToNextCompany();  // past the last: the link is empty
        EXPECT_EQ(current(), c.mfns.back());
        // Staying on the last company still reports a company change.
        EXPECT_EQ(recorder.take(), "company ");
        db.MoveToLastCompany();
        EXPECT_EQ(current(), c.mfns.back());
        db.MoveToPreviousCompany();
        // Moving back from the last lands on the third entry of the sequence.
        EXPECT_EQ(current(), c.mfns[2]);
        db.MoveToFirstCompany();
        db.MoveToPreviousCompany();
        EXPECT_EQ(current(), c.mfns.front()) << c.order;
    }
}

TEST_F(CompanyDbTest, SectorsAndStates) {
    // Sectors and states come back in alphabetical order. SectorId numbers sectors from 1 in that
    // order, so Software is "3".
    EXPECT_EQ(db.ListOfSectors(), (std::vector<std::string>{"Agriculture", "Publishing", "Software"}));
    EXPECT_EQ(db.ListOfStates(), (std::vector<std::string>{"Illinois", "Massachusetts", "New York", "Texas"}));
    EXPECT_EQ(db.SectorId("Software"), "3");
    EXPECT_EQ(db.SectorId("Mining"), "");
    EXPECT_EQ(db.CompaniesPerSector(), (std::map<std::string, int>{{"Agriculture", 1}, {"Publishing", 1}, {"Software", 2}}));
    db.MoveToSector("Software");
    EXPECT_EQ(current(), 1u);
    EXPECT_EQ(db.CurrentSectorName(), "Software");
    recorder.take();
    // An unknown sector leaves the current company where it was, yet still reports a company
    // event.
    db.MoveToSector("Mining");
    EXPECT_EQ(current(), 1u);
    EXPECT_EQ(recorder.take(), "company ");
}

TEST_F(CompanyDbTest, OnlyTheFirstCardAfterOpeningIsTheCompanyOfTheDay) {
    // Until a card is asked for, the current company is the picker's choice.
    EXPECT_EQ(current(), 3u);  // the pick
    EXPECT_EQ(db.CurrentCompanyName(), "Acme Widgets");
    EXPECT_TRUE(has(db.CurrentCompany(), "Company of the day"));
    // A second request for the same card no longer carries the banner.
    EXPECT_FALSE(has(db.CurrentCompany(), "Company of the day"));
    EXPECT_FALSE(has(db.FormatRecord(1), "Company of the day"));
}

TEST_F(CompanyDbTest, CardsShowTheBlocksTheCompanyHasAndEscapeItsText) {
    // This card uses up the one-time banner so that the cards checked below are plain.
    db.FormatRecord(4);  // uses up the company of the day
    const std::string full = db.FormatRecord(1);
    // The card has city, state code and postal code on one line. Sales of 1500 print as "1,500
    // (US$ Millions)", and employees print with thousands separators.
    for (const char* part : {"Zyxel Quorp Labs", "Software", "Houston, TX  77002", "(713) 555-0100", "FAX",
                             "www.zq.example", "President", "Human Resources Manager", "Ms. Jane Roe",
                             "Financial Information", "1,500 (US$ Millions)", "12,000", "Builds compilers."})
        EXPECT_TRUE(has(full, part)) << part;
    // A relevance line appears only on hit cards.
    EXPECT_FALSE(has(full, "% relevant"));

    const std::string employeesOnly = db.FormatRecord(2);
    EXPECT_TRUE(has(employeesOnly, "Brace \\{\\\\\\} \\u1052 \\u1086 "));
    EXPECT_TRUE(has(employeesOnly, "Financial Information"));
    // MFN 2 has employees but no sales and no contacts, so only those blocks are left out.
    EXPECT_TRUE(has(employeesOnly, "Employees :"));
    EXPECT_FALSE(has(employeesOnly, "Sales :"));
    EXPECT_FALSE(has(employeesOnly, "Contacts"));
    // The doubled quotes of the CSV come out as single quotes.
    EXPECT_TRUE(has(employeesOnly, "\"atlases\""));

    const std::string bare = db.FormatRecord(4);
    EXPECT_FALSE(has(bare, "Financial Information"));
    EXPECT_FALSE(has(bare, "Company Profile"));
    // An MFN that is not in the database gives an empty card.
    EXPECT_EQ(db.FormatRecord(99), "");
    // Plain ASCII: every other character is written as \uN.
    for (char c : full) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(CompanyDbTest, SearchRanksReportsAndBrowsesHits) {
    db.CurrentCompany();  // the company of the day's card
    recorder.take();
    // The comma separates words. The search reports ranking, then finished, then the first hit.
    db.Search("Zyxel, quorp");
    EXPECT_EQ(recorder.take(), "ranking finished hit ");
    EXPECT_TRUE(db.HasSearches());
    EXPECT_TRUE(db.HasHits());
    ASSERT_EQ(db.HitCount(), 2);
    const auto hits = db.HitsBestFirst();
    EXPECT_EQ(hits[0].Mfn, 1u);
    EXPECT_EQ(hits[0].Score, 24);  // both words in the name
    EXPECT_EQ(hits[1].Mfn, 3u);
    EXPECT_EQ(hits[1].Score, 6);  // both in the profile
    // The best hit shows 100%. The other shows 6 / 24 = 25%.
    EXPECT_TRUE(has(db.CurrentHit(), "100% relevant"));
    db.MoveToNextHit();
    EXPECT_EQ(recorder.take(), "hit ");
    EXPECT_EQ(db.CurrentHitMfn(), 3u);
    EXPECT_EQ(db.CurrentHitName(), "Acme Widgets");
    EXPECT_TRUE(has(db.CurrentHit(), "25% relevant"));
    db.MoveToNextHit();
    // Moving past the last hit wraps to the best one.
    EXPECT_EQ(db.CurrentHitMfn(), 1u);  // wraps to the best
    db.SetCurrentHit(3);
    EXPECT_EQ(recorder.take(), "hit hit(set) ");
    // An MFN that is not among the hits is ignored and reports nothing.
    db.SetCurrentHit(4);  // not a hit
    EXPECT_EQ(recorder.take(), "");
    EXPECT_EQ(db.CurrentHitMfn(), 3u);
}

TEST_F(CompanyDbTest, SearchesThatFindNothing) {
    const struct {
        const char* query;
        bool ignored;
    } cases[] = {{"the a AND", true}, {"Los Angeles", true}, {"nosuchword", false}, {"top sec sta tit txt", false}};
    for (const auto& c : cases) {
        recorder.take();
        db.Search(c.query);
        // Only "finished" is reported, with no ranking and no hit event.
        EXPECT_EQ(recorder.take(), "finished ") << c.query;
        EXPECT_FALSE(db.HasSearches());
        EXPECT_FALSE(db.HasHits());
        EXPECT_EQ(db.HitCount(), 0);
        EXPECT_EQ(db.LastSearchIgnoredEveryWord(), c.ignored) << c.query;
        // With no hits, moving among them is silent, and the hit card is empty.
        db.MoveToFirstHit();
        db.MoveToNextHit();
        EXPECT_EQ(recorder.take(), "");
        EXPECT_EQ(db.CurrentHit(), "");
    }
}

TEST_F(CompanyDbTest, ReturnHitsLeavesTheDatabaseAlone) {
    // The search syntax "sec=3/(70)" selects sector 3, Software, which the fixture's two Software
    // companies share. The flag differs between the two calls.
    const CHits sector = db.ReturnHits("sec=3/(70)", false);
    EXPECT_EQ(sector.Count(), 2);
    const CHits words = db.ReturnHits("widgets", true);
    EXPECT_EQ(words.Count(), 1);
    // Neither call records a search or reports an event.
    EXPECT_FALSE(db.HasSearches());
    EXPECT_EQ(recorder.take(), "");
}

TEST_F(CompanyDbTest, WizardResultSetReadsTheFiguresFiltersNeed) {
    CSearchHits hits;
    // Hits come back in ascending relevance, and Item counts from 1.
    hits.Create(*db.Store(), ICompanyDB::kTempShelf, db.Syntax().Translate("zyxel quorp"));
    ASSERT_EQ(hits.Count(), 2);
    const CSearchHit& lower = *hits.Item(1);  // ascending relevance
    EXPECT_EQ(lower.Mfn, 3u);
    EXPECT_EQ(lower.Name, "Acme Widgets");
    EXPECT_EQ(lower.Relevance, 6);
    EXPECT_EQ(lower.Sales, 20.0f);
    // Acme has no employees, so the figure reads 0.
    EXPECT_EQ(lower.Employees, 0.0f);
    // The codes are positions in the alphabetical lists: Illinois 1, Texas 4, Software 3.
    EXPECT_EQ(lower.StateCode, 1);   // Illinois
    EXPECT_EQ(lower.SectorCode, 3);  // Software
    const CSearchHit& best = *hits.Item(2);
    EXPECT_EQ(best.Mfn, 1u);
    EXPECT_EQ(best.Employees, 12000.0f);
    EXPECT_EQ(best.StateCode, 4);
    // An empty query gives no hits.
    hits.Create(*db.Store(), ICompanyDB::kTempShelf, "");
    EXPECT_EQ(hits.Count(), 0);
}

TEST(CompanyDb, LongTextsAreNeverCut) {
    vb::test::TempDir dir;
    std::string profile;
    // The profile runs past 20000 bytes. The card must keep its final words, and the last word
    // must be indexed.
    for (int i = 0; i < 2500; ++i) profile += "word" + std::to_string(i) + " ";
    profile += "lastword";
    vb::test::writeFile(dir / "in.csv", "name,street,postal_code,city,state,sector,contacts,phones,faxes,web,sales,"
                                        "employees,profile\nLong Ltd,,,,,,,,,,,," + profile + "\n");
    ASSERT_TRUE(BuildCompanyDatabase(dir / "in.csv", dir / "emp").ok());
    CCompanyDb db;
    // Create accepts a null observer and a null picker.
    ASSERT_TRUE(db.Create(dir / "emp", kOrderName, nullptr, nullptr).ok());
    const std::string card = db.FormatRecord(1);
    EXPECT_GT(profile.size(), 20000u);
    EXPECT_NE(card.find("word2499 lastword"), std::string::npos);
    EXPECT_EQ(db.ReturnHits("lastword", true).Count(), 1);
}

TEST(CompanyDb, AMissingDatabaseIsReportedAndTheNullObjectIsQuiet) {
    vb::test::TempDir dir;
    CCompanyDb db;
    // The directory holds no database, so Create fails and the object answers with empty cards.
    const vb::Status status = db.Create(dir / "emp", kOrderSales, nullptr, nullptr);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Error while loading the companies database."), std::string::npos);
    EXPECT_FALSE(db.IsDbOk());
    EXPECT_EQ(db.CurrentCompany(), "");

    // The null object reports the database as OK and uses name order. ListOfSectors gives a false
    // value, and searches find nothing.
    CCompanyDbNull null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_TRUE(null.IsDbOk());
    EXPECT_EQ(null.Order(), kOrderName);
    EXPECT_FALSE(null.ListOfSectors());
    EXPECT_EQ(null.ReturnHits("x", true).Count(), 0);
}

}  // namespace
