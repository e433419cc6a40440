// Per-company letters and labels from the sample company database: the
// letters of different companies differ only in the company's facts, no
// company keeps another's contact, salutations without a courtesy title,
// labels, and the company database left as it was.
#include "package/company_merge.h"

#include "company/company_db.h"
#include "company/company_db_builder.h"
#include "isis/master_file.h"
#include "support/test_support.h"
#include "foundation/text_table.h"

#include <gtest/gtest.h>

#include <optional>

namespace vb::package {
namespace {

const foundation::StringTable& texts() {
    static const foundation::StringTable table = *foundation::StringTable::FromResource();
    return table;
}

TEST(Greeting, NeedsACourtesyTitleAndASurname) {
    const struct {
        const char* title;
        const char* name;
        const char* greeting;
    } cases[] = {
        {"Mr", "Alan Sample", "Dear Mr. Sample:"},
        {"Ms.", "Ann Bell", "Dear Ms. Bell:"},
        {"", "Dr. Ann Bell", "Dear Dr. Bell:"},
        {"", "Ann Bell", "Dear Sir / Madam:"},
        {"Mrs", "", "Dear Sir / Madam:"},
        {"", "", "Dear Sir / Madam:"},
    };
    for (const auto& c : cases) EXPECT_EQ(Greeting(c.title, c.name, texts()), c.greeting) << c.title << "|" << c.name;
}

TEST(MergeCover, WritesTheFactsAsRtfTextAndKeepsWhatTheUserDeleted) {
    const std::string cover = "{\\rtf1 [@greeting]\\par [@company_name]\\par [@company_address]\\par [@contact_name]}";
    const LetterFields fields{"Brace {Co} \\ Söhne", "1 Main St\nSpringfield, IL 62701", "", "Dear Sir / Madam:"};
    EXPECT_EQ(MergeCover(cover, fields),
              "{\\rtf1 Dear Sir / Madam:\\par Brace \\{Co\\} \\\\ S\\u246 hne\\par 1 Main St\\line Springfield, IL "
              "62701\\par }");
    const std::string withoutName = "{\\rtf1 [@greeting] at company}";
    EXPECT_EQ(MergeCover(withoutName, fields), "{\\rtf1 Dear Sir / Madam: at company}");
    EXPECT_EQ(MissingPlaceholders(withoutName),
              (std::vector<std::string_view>{"[@company_name]", "[@company_address]", "[@contact_name]"}));
    EXPECT_TRUE(MissingPlaceholders(cover).empty());
}

TEST(SingleCompanyAddress, ReferenceCodeAndContactHeadTheAddress) {
    CompanyFacts facts{"Engineer", "SE-42", "", "Acme", "", "", "1 Main St\nSpringfield"};
    EXPECT_EQ(SingleCompanyAddress(kWantAd, facts, texts()), "Reference code: SE-42\r\n\r\n1 Main St\nSpringfield");
    EXPECT_EQ(SingleCompanyAddress(kDirectSolicitation, facts, texts()), "1 Main St\nSpringfield");
    facts.contactName = "Ann Bell";
    facts.contactPosition = "Recruiter";
    EXPECT_EQ(SingleCompanyAddress(kDirectSolicitation, facts, texts()), "Ann Bell (Recruiter)\r\n1 Main St\nSpringfield");
}

class SampleCompanies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.Create(VB_SAMPLE_COMPANY_DB, company::kOrderName, nullptr, [](int) { return 1; }).ok());
        store = db.Store();
        ASSERT_NE(store, nullptr);
    }
    // The first company whose human-resources contact passes the test.
    std::optional<isis::Mfn> find(const std::function<bool(const isis::Record&)>& wanted) {
        for (isis::Mfn mfn = 1; mfn <= store->companyCount(); ++mfn) {
            auto record = store->space().masterFile().read(mfn);
            if (record && wanted(*record)) return mfn;
        }
        return std::nullopt;
    }
    static std::string contact(const isis::Record& record) {
        const std::string* value = record.occurrence(16, 3);
        return value ? *value : std::string();
    }
    company::CCompanyDb db;
    company::CompanyStore* store = nullptr;
};

TEST_F(SampleCompanies, LettersOfThreeCompaniesDifferOnlyInTheirFacts) {
    // The letter around the placeholders, piece by piece.
    const std::vector<std::string> text = {"{\\rtf1\\ansi ", "\\par\\par ", "\\par Human Resources Manager\\par ",
                                           "\\par ", "\\par I would like to join ", ".\\par}"};
    const std::vector<std::string> slots = {"[@greeting]", "[@contact_name]", "[@company_name]", "[@company_address]",
                                            "[@company_name]"};
    std::string cover = text[0];
    for (std::size_t i = 0; i < slots.size(); ++i) cover += slots[i] + text[i + 1];
    CompanyMerge merge(*store, texts());
    std::vector<std::string> letters;
    for (isis::Mfn mfn : {1, 2, 3}) {
        auto fields = merge.Letter(mfn);
        ASSERT_TRUE(fields.ok()) << fields.message();
        EXPECT_EQ(fields->companyName, merge.Name(mfn));
        EXPECT_NE(fields->address.find('\n'), std::string::npos);
        EXPECT_TRUE(fields->greeting.starts_with("Dear ")) << fields->greeting;
        // Every piece of the letter stays; only the company's facts fill the slots.
        std::string expected = text[0];
        for (std::size_t i = 0; i < slots.size(); ++i) expected += MergeCover(slots[i], *fields) + text[i + 1];
        const std::string letter = MergeCover(cover, *fields);
        EXPECT_EQ(letter, expected);
        EXPECT_EQ(letter.find("[@"), std::string::npos);
        EXPECT_NE(letter.find(MergeCover("[@company_name]", *fields)), std::string::npos);
        letters.push_back(letter);
    }
    EXPECT_NE(letters[0], letters[1]);
    EXPECT_NE(letters[1], letters[2]);
}

// Companies the sample database does not have: one without a human-resources
// contact, one whose contact has no courtesy title, one whose name needs RTF escapes.
class OddCompanies : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir / "odd.csv",
                        "name,street,postal_code,city,state,sector,contacts,phones,faxes,web,sales,employees,profile\n"
                        "Brace {Works},1 Main St,62701,Springfield,Illinois,Tools,"
                        "\"Mr.|Al Roe|President;Mr.|Bo Lee|Treasurer;Ms.|Ann Bell|Recruiting Manager\",,,,1,2,x\n"
                        "No Contact Inc,2 Oak Ave,10001,New York,New York,Tools,\"Mr.|Cy Fox|President\",,,,1,2,x\n"
                        "Untitled Ltd,3 Elm Rd,,Austin,Texas,Tools,"
                        "\"Mr.|Al Roe|President;Mr.|Bo Lee|Treasurer;|Sam Reed|Recruiting Manager\",,,,1,2,x\n");
        ASSERT_TRUE(company::BuildCompanyDatabase(dir / "odd.csv", dir / "odd").ok());
        ASSERT_TRUE(db.Create(dir / "odd", company::kOrderName, nullptr, [](int) { return 1; }).ok());
    }
    test::TempDir dir;
    company::CCompanyDb db;
};

TEST_F(OddCompanies, NoCompanyKeepsAnotherCompanysContactOrGetsAStrayDot) {
    CompanyMerge merge(*db.Store(), texts());
    const std::string cover = "[@greeting]|[@contact_name]|[@company_name]|[@company_address]";
    EXPECT_EQ(MergeCover(cover, *merge.Letter(1)),
              "Dear Ms. Bell:|Ms. Ann Bell|Brace \\{Works\\}|1 Main St\\line Springfield, IL 62701");
    // Right after a company with a contact: nothing of it stays.
    EXPECT_EQ(MergeCover(cover, *merge.Letter(2)), "Dear Sir / Madam:||No Contact Inc|2 Oak Ave\\line New York, NY 10001");
    EXPECT_EQ(MergeCover(cover, *merge.Letter(3)), "Dear Sir / Madam:|Sam Reed|Untitled Ltd|3 Elm Rd\\line Austin, TX");

    EXPECT_EQ(merge.Label(1).address, "Attn: Ms. Ann Bell (Recruiting Manager)\r1 Main St\rSpringfield, IL 62701");
    EXPECT_EQ(merge.Label(2).address, "Attn: Human Resources Manager\r2 Oak Ave\rNew York, NY 10001");
    EXPECT_EQ(merge.Label(3).address, "Attn: Sam Reed (Recruiting Manager)\r3 Elm Rd\rAustin, TX");
    EXPECT_EQ(merge.Label(3).companyName, "Untitled Ltd");
}

TEST_F(SampleCompanies, LabelsNameTheContactWithItsTitleAndThreeLines) {
    const auto mfn = find([](const isis::Record& r) { return contact(r).find("^t") != std::string::npos; });
    ASSERT_TRUE(mfn);
    CompanyMerge merge(*store, texts());
    const LabelAddress label = merge.Label(*mfn);
    EXPECT_TRUE(label.address.starts_with("Attn: ")) << label.address;
    EXPECT_EQ(std::count(label.address.begin(), label.address.end(), '\r'), 2) << label.address;
    EXPECT_EQ(label.address.find(". . "), std::string::npos);
    EXPECT_EQ(label.address.find("Attn: . "), std::string::npos);
    EXPECT_EQ(label.companyName, merge.Name(*mfn));
    // A company that cannot be read gives an empty label.
    EXPECT_EQ(merge.Label(store->companyCount() + 1).companyName, "");
    EXPECT_FALSE(merge.Letter(store->companyCount() + 1).ok());
}

TEST_F(SampleCompanies, MergingLeavesTheCompanyDatabaseAsItWas) {
    db.MoveToFirstCompany();
    db.MoveToNextCompany();
    (void)db.CurrentCompany();  // the first card of a run also says "Company of the day"
    const std::string card = db.CurrentCompany();
    const std::string current = db.CurrentCompanyMfn();
    const isis::Record shelf0 = store->space().record(0);
    const isis::Record shelf2 = store->space().record(2);
    CompanyMerge merge(*store, texts());
    for (isis::Mfn mfn = 1; mfn <= 20; ++mfn) {
        (void)merge.Letter(mfn);
        (void)merge.Label(mfn);
    }
    EXPECT_EQ(db.CurrentCompanyMfn(), current);
    EXPECT_EQ(store->space().record(0), shelf0);
    EXPECT_EQ(store->space().record(2), shelf2);
    EXPECT_EQ(db.CurrentCompany(), card);
}

TEST_F(SampleCompanies, TheAddressListWalksEveryTargetInOrder) {
    CompanyMerge merge(*store, texts());
    CAddressList list({{5, "e"}, {1, "a"}, {9, "i"}}, merge);
    std::vector<std::string> names;
    for (; list.More(); list.NextOne()) names.push_back(list.CompanyName());
    EXPECT_EQ(names, (std::vector<std::string>{merge.Name(5), merge.Name(1), merge.Name(9)}));
}

}  // namespace
}  // namespace vb::package
