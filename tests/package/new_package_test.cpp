// The new-package wizard's decisions without a window: cleaning of typed and
// imported facts, the greeting, the required fields per kind, the summary,
// the name checks; and the companion program's job-record file.
#include "package/companion_import.h"
#include "package/new_package.h"

#include "foundation/text_table.h"
#include "support/test_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace vb::package {
namespace {

const foundation::StringTable& Texts() {
    static const foundation::StringTable texts = *foundation::StringTable::FromResource();
    return texts;
}

TEST(NewPackageFacts, CleaningDropsReservedAndControlCharactersAndUnifiesLineBreaks) {
    EXPECT_EQ(CleanFactText("  Acme ^a Inc\xC2\xA7 \t", false), "Acme a Inc");
    EXPECT_EQ(CleanFactText("Acme\r\nInc", false), "Acme Inc");
    EXPECT_EQ(CleanFactText("\r\n 1 Main St \r\n\r\nSpringfield\rIL\n\n", true), "1 Main St\n\nSpringfield\nIL");
    // RTF's own characters are kept as typed: the writer escapes them.
    EXPECT_EQ(CleanFactText("{\\b Bold} St", true), "{\\b Bold} St");
}

TEST(NewPackageFacts, GreetingFromTheParsedContactName) {
    struct Case {
        const char* typed;
        const char* greeting;
    } cases[] = {
        {"", ""},
        {"Ms. Ann Lee", "Dear Ms. Lee:"},
        {"Dr. Ann Bell Jr.", "Dear Dr. Bell:"},
        {"Ann Lee", "Dear Sir / Madam:"},
    };
    for (const Case& c : cases) {
        career::CNameParser parsed;
        parsed.Parse(c.typed);
        EXPECT_EQ(GreetingFor(parsed, Texts()), c.greeting) << c.typed;
    }
}

TEST(NewPackageFacts, RequiredFieldsPerKindAndABlankOmitsAField) {
    CompanyFacts full;
    full.companyName = "Acme";
    full.address = "1 Main St";
    full.jobTitle = "Clerk";
    CompanyFacts noTitle = full;
    noTitle.jobTitle.clear();
    CompanyFacts blankTitle = full;
    blankTitle.jobTitle = " ";
    CompanyFacts noAddress = full;
    noAddress.address.clear();
    EXPECT_EQ(MissingRequiredFields(kWantAd, full), 0);
    EXPECT_EQ(MissingRequiredFields(kWantAd, noTitle), kTextWantAdMandatory);
    EXPECT_EQ(MissingRequiredFields(kCompanionWantAd, noTitle), kTextWantAdMandatory);
    EXPECT_EQ(MissingRequiredFields(kWantAd, blankTitle), 0);
    EXPECT_EQ(MissingRequiredFields(kDirectSolicitation, noTitle), 0);
    EXPECT_EQ(MissingRequiredFields(kCompanionSolicitation, noAddress), kTextCompanyMandatory);
    EXPECT_EQ(MissingRequiredFields(kDatabaseCompanies, {}), 0);
}

TEST(NewPackageFacts, SummaryNamesTheCompanyOrCountsTheCompanies) {
    const std::string wantAd = PackageSummary(kCompanionWantAd, "Acme", 0, "Elegant Achievements", "Avery 5160", Texts());
    EXPECT_EQ(wantAd,
              "A presentation package will be created with the following features:\n\n"
              " \u00B7 Responding to the Acme want ad.\n\n \u00B7 Using Elegant Achievements design.\n\n"
              " \u00B7 Using Avery 5160 labels.\n");
    EXPECT_NE(PackageSummary(kCompanionSolicitation, "Acme", 0, "D", "L", Texts()).find("Addressed to Acme."),
              std::string::npos);
    EXPECT_NE(PackageSummary(kDatabaseCompanies, "", 12, "D", "L", Texts()).find("Addressed to 12 companies."),
              std::string::npos);
    EXPECT_NE(PackageSummary(kDatabaseCompanies, "", 1, "D", "L", Texts()).find("Addressed to 1 company."),
              std::string::npos);
}

TEST(NewPackageName, EmptyBadTooLongAndUsedNamesAreRefusedWithTheirMessages) {
    vb::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Acme Sales");
    PackageStore store(dir.path());
    const std::string name28(28, 'a');
    EXPECT_TRUE(CheckNewPackageName(name28, store, Texts()));
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"", "You must choose a name for this presentation package."},
        {"a/b", Texts().Text(kTextBadNameCharacters)},
        {"a\"b", Texts().Text(kTextBadNameCharacters)},
        {name28 + "a", name28 + "a is too long for a presentation package name. Please use a shorter one."},
        {"acme SALES", "This name has already been used for another presentation package. Please choose another one."},
    };
    for (const Case& c : cases) {
        const Status checked = CheckNewPackageName(c.name, store, Texts());
        ASSERT_FALSE(checked) << c.name;
        EXPECT_EQ(checked.message(), c.message);
    }
    EXPECT_FALSE(CheckNewPackageName("..", store, Texts()));
}

TEST(CompanionImport, KindAddressAndCleaningFromTheRecord) {
    const JobRecord wantAd = ParseJobRecord(
        "\xEF\xBB\xBF[JobRecord_1]\r\n# from the companion\r\nstrJobType=want ad\r\nstrJobTitle=Sales ^Director\r\n"
        "strRefCode=SD-42\r\nstrJobSource=Tribune\r\nstrCoName= Initrode \r\nstrConName=Ms. Ann Lee\r\n"
        "strCoAddrStreet=1 Lake St\r\nstrCoAddrCity=Chicago\r\nstrCoAddrState=IL\r\nstrCoAddrZip=60611\r\n"
        "strCoCountry=USA\r\n");
    const auto package = PackageFromJobRecord(wantAd);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->kind, kCompanionWantAd);
    EXPECT_EQ(CompanionAddress(wantAd), "1 Lake St\r\nChicago, IL 60611\r\nUSA");
    EXPECT_EQ(package->facts.address, "1 Lake St\nChicago, IL 60611\nUSA");
    EXPECT_EQ(package->facts.jobTitle, "Sales Director");
    EXPECT_EQ(package->facts.companyName, "Initrode");
    EXPECT_EQ(package->facts.contactName, "Ms. Ann Lee");

    JobRecord solicitation = wantAd;
    solicitation["strJobType"] = "DIRECT SOLICITATION";
    const auto direct = PackageFromJobRecord(solicitation);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->kind, kCompanionSolicitation);
    EXPECT_TRUE(direct->facts.jobTitle.empty() && direct->facts.refCode.empty() && direct->facts.postedIn.empty());

    EXPECT_EQ(CompanionAddress(ParseJobRecord("strCoAddrCity=Chicago\nstrCoAddrZip=60611\n")), "Chicago 60611");
    JobRecord hyphen = wantAd;
    hyphen["strJobType"] = "WANT-AD";
    EXPECT_FALSE(PackageFromJobRecord(hyphen));
    JobRecord untyped = wantAd;
    untyped.erase("strJobType");
    EXPECT_FALSE(PackageFromJobRecord(untyped));
    EXPECT_FALSE(PackageFromJobRecord(ParseJobRecord("strJobType=\nstrCoName=\n")));
}

TEST(CompanionImport, FileReadAndPackageFolderWrittenBackOnlyIntoAnExistingFile) {
    vb::test::TempDir dir;
    const auto file = dir.path() / "job.txt";
    EXPECT_FALSE(ReadJobRecordFile(file));
    EXPECT_FALSE(ReportPackageFolder(file, "/data/d/Acme"));
    EXPECT_FALSE(std::filesystem::exists(file));
    std::ofstream(file) << "strJobType=WANT AD\nstrPkgName=/old\nstrCoName=Acme\n";
    ASSERT_TRUE(ReportPackageFolder(file, "/data/d/Acme"));
    const auto record = ReadJobRecordFile(file);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("strPkgName"), "/data/d/Acme");
    EXPECT_EQ(record->at("strCoName"), "Acme");
    std::filesystem::resize_file(file, kLargestJobRecordFile + 1);
    EXPECT_FALSE(ReadJobRecordFile(file));
}

}  // namespace
}  // namespace vb::package
