// The record a cover letter is formatted against.
#include "compose/cover_record.h"
#include "career/career_record.h"
#include "career/g_personal_info.h"
#include "career_fixtures.h"
#include "compose_test_support.h"
#include "isis/gisis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::compose {
namespace {

using testing::Texts;

std::vector<std::string> all(const isis::Record& record, isis::Tag tag) {
    std::vector<std::string> values;
    for (auto value : record.occurrences(tag)) values.emplace_back(value);
    return values;
}

class CoverRecordTest : public ::testing::Test {
protected:
    isis::Record build(const isis::Record& stored, PackageKind kind, const PackageFacts& facts = testing::WantAdFacts()) {
        isis::Record prepared = stored;
        career::GPersonalInfo::PrepareForComposition(prepared, fixture.settings, fixture.clock, Texts());
        return BuildCoverRecord(prepared, facts, kind, fixture.clock, fixture.dates, Texts());
    }
    testing::ComposerFixture fixture;
};

TEST(RemoveWordEndDots, DropsADotOnlyWhereItEndsAWord) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Sales Mgr.", "Sales Mgr"},
                 {"^s123 Main St.^vChicago", "^s123 Main St^vChicago"},
                 {"GPA 3.8", "GPA 3.8"},
                 {"555.123.4567", "555.123.4567"},
                 {"B.A. in Business.", "B.A. in Business"},
                 {"^nJane Q.^aDoe", "^nJane Q.^aDoe"},
                 {"^sJr.", "^sJr"},
                 {"Q.", "Q."},
                 {"Ends.\\par Next", "Ends\\par Next"},
                 {"...", ""}};
    for (const Case& c : cases) EXPECT_EQ(RemoveWordEndDots(c.in), c.out) << c.in;
}

TEST_F(CoverRecordTest, SkillHeadingsAreDistinctLowerCasedDescendingWithoutDotsAndNeverEmpty) {
    isis::Record stored = testing::OrdinaryCareer();
    stored.add(career::tags::kRelatedExperience, "^a^cNowhere^b2001^e2002");  // no heading
    stored.add(career::tags::kRelatedExperience, "^aZoning^cCity^b2001^e2002");
    const isis::Record cover = build(stored, PackageKind::WantAd);
    EXPECT_EQ(all(cover, cover_tags::kSkillHeadings), (std::vector<std::string>{"zoning", "sales mgr", "marketing"}));
}

TEST_F(CoverRecordTest, CareerFieldsLoseWordEndDotsButEMailAndWebSiteKeepTheirs) {
    const isis::Record cover = build(testing::OrdinaryCareer(), PackageKind::WantAd);
    ASSERT_EQ(cover.occurrenceCount(career::tags::kAddress), 1);
    EXPECT_NE(cover.occurrence(career::tags::kAddress, 1)->find("^s123 Main St^z"), std::string::npos);
    EXPECT_EQ(all(cover, career::tags::kPhone), (std::vector<std::string>{"^tMobile^z555.123.4567"}));
    EXPECT_NE(cover.occurrence(career::tags::kHigherEducation, 1)->find("^g3.8"), std::string::npos);
    EXPECT_NE(cover.occurrence(career::tags::kHigherEducation, 1)->find("^bB.A. in Business"), std::string::npos);
    EXPECT_EQ(all(cover, career::tags::kEmail), (std::vector<std::string>{"Jane.Doe@example.com"}));
    EXPECT_EQ(all(cover, career::tags::kWebSite), (std::vector<std::string>{"https://jane.example.com"}));
    for (isis::Tag tag : {career::tags::kFirstJob, career::tags::kShortExperience, career::tags::kNearFifty})
        EXPECT_EQ(all(cover, tag), (std::vector<std::string>{"nil"})) << tag;
    EXPECT_EQ(cover.occurrenceCount(career::tags::kMismatch), 0);
    EXPECT_EQ(all(cover, cover_tags::kCountry), (std::vector<std::string>{"US"}));
}

TEST_F(CoverRecordTest, PackagePartFollowsThePackageKind) {
    struct Case {
        PackageKind kind;
        std::vector<std::string> company, contact, position, greeting, jobTitle, wantAd;
    };
    const Case cases[] = {
        {PackageKind::ManyCompanies, {"[@company_name]"}, {"[@contact_name]"}, {"Human Resources Manager"},
         {"[@greeting]"}, {}, {}},
        {PackageKind::OneCompany, {"Initrode \x14Midwest\x13 Inc."}, {"Ms. Ann Lee"}, {"Hiring Manager"},
         {"Dear Ms. Lee:"}, {}, {}},
        {PackageKind::WantAd, {"Initrode \x14Midwest\x13 Inc."}, {"Ms. Ann Lee"}, {"Hiring Manager"},
         {"Dear Ms. Lee:"}, {"Sales Director"}, {"t"}},
    };
    for (const Case& c : cases) {
        const isis::Record cover = build(testing::OrdinaryCareer(), c.kind);
        EXPECT_EQ(all(cover, cover_tags::kCompany), c.company);
        EXPECT_EQ(all(cover, cover_tags::kContactName), c.contact);
        EXPECT_EQ(all(cover, cover_tags::kContactPosition), c.position);
        EXPECT_EQ(all(cover, cover_tags::kGreeting), c.greeting);
        EXPECT_EQ(all(cover, cover_tags::kJobTitle), c.jobTitle);
        EXPECT_EQ(all(cover, cover_tags::kWantAd), c.wantAd);
        EXPECT_EQ(all(cover, cover_tags::kDate), (std::vector<std::string>{"Sunday, December 13, 2026"}));
    }
    const isis::Record many = build(testing::OrdinaryCareer(), PackageKind::ManyCompanies);
    EXPECT_EQ(all(many, cover_tags::kAddress), (std::vector<std::string>{"[@company_address]"}));
    const isis::Record ad = build(testing::OrdinaryCareer(), PackageKind::WantAd);
    EXPECT_EQ(all(ad, cover_tags::kAddress), (std::vector<std::string>{"1 Lake Shore Dr.\\par Chicago, IL 60611"}));
    EXPECT_EQ(all(ad, cover_tags::kRefCode), (std::vector<std::string>{"SD-42"}));
    EXPECT_EQ(all(ad, cover_tags::kPostedIn), (std::vector<std::string>{"the Tribune"}));
}

TEST_F(CoverRecordTest, TypedFactsCannotChangeTheDesignOrTheDocument) {
    PackageFacts facts;
    facts.companyName = "A{b}\\c <d> (e)=f ^g";
    const isis::Record cover = build(testing::OrdinaryCareer(), PackageKind::OneCompany, facts);
    const std::string company = *cover.occurrence(cover_tags::kCompany, 1);
    for (char c : std::string("{}<>()=^")) {
        // Every structuring character is escaped or dropped; braces only escaped for RTF.
        if (c == '{' || c == '}') EXPECT_NE(company.find(std::string("\\") + c), std::string::npos);
        else EXPECT_EQ(company.find(c), std::string::npos) << c;
    }
    EXPECT_EQ(isis::GIsis::UnescapeIsisChars(isis::GIsis::UnescapeDesignChars(company)), "A\\{b\\}\\\\c <d> (e)=f g");
}

}  // namespace
}  // namespace vb::compose
