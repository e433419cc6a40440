// The package object: its events, what marks it changed, the target
// companies and their cursor, save as, delete, the report, and what it does
// when the company database no longer holds a target.
#include "package/dispatch.h"

#include "package/package_name.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::package {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

struct Recorder final : IDispatchEvents {
    std::vector<std::string> events;
    void CompanyChanged(CDispatch&, bool let) override { events.push_back(let ? "CompanyChanged(let)" : "CompanyChanged"); }
    void Created(CDispatch&) override { events.push_back("Created"); }
    void SavedAs(CDispatch&) override { events.push_back("SavedAs"); }
    void Opened(CDispatch&) override { events.push_back("Opened"); }
    void Terminated(CDispatch&) override { events.push_back("Terminated"); }
    void AddressListChanged(CDispatch&) override { events.push_back("AddressListChanged"); }
    void FinishedPrinting(CDispatch&) override { events.push_back("FinishedPrinting"); }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

PackageData wantAd(const std::string& name) {
    PackageData data;
    data.name = name;
    data.kind = kWantAd;
    data.resume = "{\\rtf1 resume}";
    data.cover = "{\\rtf1 cover}";
    data.facts = {"Sales Engineer", "SE-42", "Daily <News>", "Acme & Sons", "Ann Bell", "Recruiter", "1 Main St\nSpringfield"};
    return data;
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "d");
        ASSERT_TRUE(companies.Create(VB_SAMPLE_COMPANY_DB, company::kOrderName, nullptr, [](int) { return 1; }).ok());
        dispatch.SetEvents(&recorder);
    }
    PackageData many(const std::string& name, std::vector<isis::Mfn> mfns) {
        PackageData data;
        data.name = name;
        data.kind = kDatabaseCompanies;
        data.resume = "{\\rtf1 resume}";
        data.cover = "{\\rtf1 [@greeting]\\par [@company_name]}";
        for (isis::Mfn mfn : mfns) data.targets.push_back({mfn, companies.MapMfnToName(mfn)});
        return data;
    }
    test::TempDir dir;
    PackageStore store{dir / "d"};
    company::CCompanyDb companies;
    const foundation::StringTable texts = *foundation::StringTable::FromResource();
    foundation::FixedClock clock{year{2026} / December / 13};
    foundation::EnglishDateFormatter dates;
    CDispatch dispatch{{store, companies, texts, clock, dates}};
    Recorder recorder;
};

TEST_F(DispatchTest, OpenedFiresOnlyWhenAPackageWasOpened) {
    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Acme")).ok());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"Created"}));
    EXPECT_EQ(dispatch.CreateDate(), "20261213");
    EXPECT_FALSE(dispatch.IsDirty());
    dispatch.CloseDispatch();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"Terminated"}));

    EXPECT_FALSE(dispatch.OpenDispatch("Nobody").ok());
    EXPECT_FALSE(dispatch.OpenDispatch("../d/Acme").ok());
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_FALSE(dispatch.HasValidDispatch());
    EXPECT_EQ(dispatch.DispatchType(), kNoPackage);

    ASSERT_TRUE(dispatch.OpenDispatch("ACME").ok());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"Opened"}));
    EXPECT_EQ(dispatch.Name(), "Acme");
    EXPECT_EQ(dispatch.NumOfCompanies(), 1);
    EXPECT_EQ(dispatch.CurrentName(), "Acme & Sons");
    EXPECT_EQ(dispatch.Facts().address, "1 Main St\nSpringfield");
}

TEST_F(DispatchTest, ViewingADocumentDoesNotMarkThePackageChanged) {
    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Acme")).ok());
    dispatch.SetResume(dispatch.Resume());
    dispatch.SetCover(dispatch.Cover());
    dispatch.SetLabel(dispatch.LabelId(), dispatch.LabelName());
    EXPECT_FALSE(dispatch.IsDirty());
    dispatch.SetCover("{\\rtf1 edited}");
    EXPECT_TRUE(dispatch.IsDirty());
    ASSERT_TRUE(dispatch.Save().ok());
    EXPECT_FALSE(dispatch.IsDirty());
    ASSERT_TRUE(dispatch.OpenDispatch("Acme").ok());
    EXPECT_EQ(dispatch.Cover(), "{\\rtf1 edited}");
}

TEST_F(DispatchTest, SaveAsKeepsTheOldPackageAndNeverReplacesAnotherUnasked) {
    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Other")).ok());
    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Acme")).ok());
    recorder.take();
    const Status refused = dispatch.SaveAs("OTHER");
    EXPECT_EQ(refused.error().code, kPackageExists);
    EXPECT_EQ(refused.message(), "File Other already exists.");
    EXPECT_TRUE(recorder.take().empty());

    dispatch.SetResume("{\\rtf1 changed}");
    ASSERT_TRUE(dispatch.SaveAs("Acme 2").ok());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"SavedAs"}));
    EXPECT_EQ(dispatch.Name(), "Acme 2");
    EXPECT_FALSE(dispatch.IsDirty());
    EXPECT_EQ(store.ListPackages(), (std::vector<std::string>{"Acme", "Acme 2", "Other"}));
    EXPECT_EQ(store.Load("Acme")->resume, "{\\rtf1 resume}");

    ASSERT_TRUE(dispatch.SaveAs("other", true).ok());
    EXPECT_EQ(dispatch.Name(), "Other");  // the stored spelling: one package, not two
    EXPECT_EQ(store.Load("Other")->resume, "{\\rtf1 changed}");
    EXPECT_FALSE(dispatch.SaveAs("a/b").ok());
}

TEST_F(DispatchTest, CreatingRefusesAnExistingNameUnlessToldToReplaceIt) {
    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Acme")).ok());
    EXPECT_EQ(dispatch.CreateDispatch(wantAd("acme")).error().code, kPackageExists);
    EXPECT_TRUE(dispatch.CreateDispatch(wantAd("acme"), true).ok());
    EXPECT_EQ(store.ListPackages(), (std::vector<std::string>{"Acme"}));
}

TEST_F(DispatchTest, DeletingTheOpenPackageClosesItFirst) {
    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Acme")).ok());
    recorder.take();
    ASSERT_TRUE(dispatch.DeleteDispatch("acme").ok());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"Terminated"}));
    EXPECT_FALSE(dispatch.HasValidDispatch());
    EXPECT_FALSE(fs::exists(dir / "d" / "Acme"));
}

TEST_F(DispatchTest, TargetCompaniesAndTheirEvents) {
    ASSERT_TRUE(dispatch.CreateDispatch(many("Many", {1, 2, 3})).ok());
    recorder.take();
    // A company already in the package: false, not changed, the list still announced.
    EXPECT_FALSE(dispatch.AddCompany(companies.MapMfnToName(2), 2, true));
    EXPECT_FALSE(dispatch.IsDirty());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"AddressListChanged"}));
    EXPECT_TRUE(dispatch.AddCompany(companies.MapMfnToName(7), 7, true));
    EXPECT_TRUE(dispatch.IsDirty());
    EXPECT_EQ(dispatch.Companies().front().mfn, 7);
    recorder.take();

    dispatch.RemoveCompanies({2, 3});  // not the first: nothing to announce
    EXPECT_TRUE(recorder.take().empty());
    dispatch.RemoveCompanies({7});
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"AddressListChanged"}));
    EXPECT_EQ(dispatch.NumOfCompanies(), 1);

    ASSERT_TRUE(dispatch.AddCompany(companies.MapMfnToName(4), 4, false));
    dispatch.MoveToLastCompany();
    EXPECT_EQ(dispatch.CurrentMfn(), 4);
    dispatch.MoveToNextCompany();  // wraps
    EXPECT_EQ(dispatch.CurrentMfn(), 1);
    dispatch.SetCurrentMfn(4);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"CompanyChanged", "CompanyChanged", "CompanyChanged(let)"}));
    ASSERT_TRUE(dispatch.Save().ok());
    ASSERT_TRUE(dispatch.OpenDispatch("Many").ok());
    EXPECT_EQ(dispatch.Companies(), (std::vector<Target>{{1, companies.MapMfnToName(1)}, {4, companies.MapMfnToName(4)}}));
}

TEST_F(DispatchTest, SectorsWithoutCompaniesMakeNoPackageAndLongOnesAreCut) {
    std::string notice;
    EXPECT_FALSE(TargetsFromCompanies({}, &notice).ok());
    std::vector<company::CCompany> lots;
    for (int i = 1; i <= 2500; ++i) lots.push_back(company::MakeCompany("C" + std::to_string(i), i));
    auto targets = TargetsFromCompanies(lots, &notice);
    ASSERT_TRUE(targets.ok());
    EXPECT_EQ(targets->size(), kMaxTargetCompanies);
    EXPECT_NE(notice.find("2,500"), std::string::npos) << notice;
}

TEST_F(DispatchTest, AReplacedCompanyDatabaseCannotSendALetterToAnotherCompany) {
    PackageData data = many("Many", {1, 2, 3});
    data.targets[1].name = "A Company That Was Here Before";
    ASSERT_TRUE(store.Save(data).ok());
    ASSERT_TRUE(dispatch.OpenDispatch("Many").ok());
    ASSERT_EQ(dispatch.NameMismatches().size(), 1u);
    EXPECT_EQ(dispatch.NameMismatches()[0].mfn, 2);
    EXPECT_EQ(dispatch.NameMismatches()[0].databaseName, companies.MapMfnToName(2));
    const auto refused = dispatch.CoverFor(2);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("A Company That Was Here Before"), std::string::npos);
    EXPECT_TRUE(dispatch.CoverFor(1).ok());
    int labels = 0;
    for (auto list = dispatch.AddressList(); list->More(); list->NextOne()) {
        EXPECT_NE(list->CompanyName(), companies.MapMfnToName(2));
        ++labels;
    }
    EXPECT_EQ(labels, 2);
    dispatch.RemoveCompanies({2});
    EXPECT_TRUE(dispatch.NameMismatches().empty());
}

TEST_F(DispatchTest, APackageOfDatabaseCompaniesNeedsTheCompanyDatabase) {
    ASSERT_TRUE(store.Save(many("Many", {1, 2})).ok());
    company::CCompanyDbNull none;
    CDispatch without{{store, none, texts, clock, dates}};
    Recorder events;
    without.SetEvents(&events);
    EXPECT_FALSE(without.OpenDispatch("Many").ok());
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(without.HasValidDispatch());
}

TEST_F(DispatchTest, TheReportShowsTheRowsOfTheKindAndThePrintDate) {
    ASSERT_TRUE(dispatch.CreateDispatch(many("Many", {1, 2, 3})).ok());
    auto report = dispatch.Report();
    ASSERT_TRUE(report.ok()) << report.message();
    EXPECT_NE(report->find("Presentation Package Report"), std::string::npos);
    EXPECT_NE(report->find("This presentation package hasn't been printed yet."), std::string::npos);
    EXPECT_NE(report->find("Number of companies:"), std::string::npos);
    EXPECT_NE(report->find("December 13, 2026"), std::string::npos);
    EXPECT_EQ(report->find("Job title:"), std::string::npos);

    dispatch.MarkPrinted();
    EXPECT_TRUE(dispatch.IsDirty());
    report = dispatch.Report();
    EXPECT_EQ(report->find("hasn't been printed"), std::string::npos);
    EXPECT_NE(report->find("Printed:"), std::string::npos);

    ASSERT_TRUE(dispatch.CreateDispatch(wantAd("Ad")).ok());
    report = dispatch.Report();
    for (const char* text : {"Respond to a want ad", "Job title:", "Sales Engineer", "Reference code:", "SE-42",
                             "Advertised in :", "Daily <News>", "Acme & Sons", "Name of contact person:", "Ann Bell"})
        EXPECT_NE(report->find(text), std::string::npos) << text;
    EXPECT_EQ(report->find("Number of companies:"), std::string::npos);

    PackageData solicitation = wantAd("One");
    solicitation.kind = kDirectSolicitation;
    ASSERT_TRUE(dispatch.CreateDispatch(solicitation).ok());
    report = dispatch.Report();
    EXPECT_NE(report->find("Direct solicitation to a company"), std::string::npos);
    EXPECT_NE(report->find("Acme & Sons"), std::string::npos);
    EXPECT_EQ(report->find("Job title:"), std::string::npos);
}

}  // namespace
}  // namespace vb::package
