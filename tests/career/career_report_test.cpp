#include "career/career_report.h"
#include "career/career_settings.h"
#include "document/rtf_driver.h"
#include "process_helpers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vb::career {
namespace {

using namespace std::chrono;

// A record with every section filled, text stored escaped as the wizard does.
isis::Record filledRecord() {
    isis::Record record(1);
    record.add(10, "^dDr.^nAnn^aBell^sJr.");
    record.add(14, "^s12 Oak St^z85281^vTempe^pAZ^cUnited States");
    record.add(20, "^tMobile^z555-0100");
    record.add(20, "^tFax^z555-0199");
    record.add(24, "ann@example.org");
    record.add(26, "https://ann.example.org/?a\x12" "b");
    record.add(40, "^a1990^bDiploma^cCentral High^g3.2^o4");
    record.add(41, "^a1994^bBA^cState University^g3.5^m3.8^n4^o4");
    record.add(42, "^a2001^bCPA^cBoard, Phoenix^h6 months");
    record.add(43, "^aTeaching^cCamp^nTaught^b1995^e1997^qPrize");
    record.add(50, "Analyst \x14R&D\x13 with \x19" "ten years\x19.");
    record.add(52, "^aSales^jManager^cAcme^eLed team\r\nHired staff^b2000^fPresent^qDoubled sales");
    record.add(52, "^aSales^jClerk^cAcme^eFiled^b1999^f2000");
    record.add(54, "^dMr.^nCarl^aDunn^jDirector^cAcme^p555-0111^ecarl@example.org");
    record.add(60, "^tSpanish^zFluent");
    record.add(61, "^tExcel^zProficient");
    record.add(62, "^aBell, A.^dOn ledgers^sJournal of Accounts");
    record.add(63, "^aSummit^lDenver^d2002^pSpeaker");
    record.add(66, "Chess club");
    record.add(67, "Employee of the year");
    record.add(68, "Lived in Japan");
    record.add(101, "t");
    record.add(102, "nil");
    record.add(103, "t");
    record.add(9000, "0123456789ABCDEF0123456789ABCDEF");
    return record;
}

const std::vector<std::string> kSectionsInOrder = {
    "Contact Information", "Profile", "Education", "Continuing Education and Certifications", "Related Experience",
    "Professional Experience", "Other Skills", "Publications", "Professional Meetings", "References", "Honors",
    "Activities", "International Exposure",
};

class CareerReportTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_settings.CreateSection("Conf")); }

    CareerReport report() { return CareerReport(m_settings, m_clock, m_texts); }

    foundation::MemorySettings m_settings;
    foundation::FixedClock m_clock{year{2026} / December / 12};
    foundation::StringTable m_texts = *foundation::StringTable::FromResource();
};

// Positions of the texts in a document, in the order given; npos when one is missing.
std::vector<std::size_t> positions(const std::string& document, const std::vector<std::string>& texts) {
    std::vector<std::size_t> result;
    for (const auto& text : texts) result.push_back(document.find(text));
    return result;
}

TEST_F(CareerReportTest, DesignSpecHasEverySectionInOrder) {
    const auto spec = report().DesignSpec(filledRecord());
    ASSERT_TRUE(spec.ok()) << spec.message();
    std::vector<std::string> headings;
    for (const auto& section : kSectionsInOrder) headings.push_back("(para-style=h2)\n(para-text=" + section + ")");
    const auto found = positions(*spec, headings);
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_NE(found[i], std::string::npos) << kSectionsInOrder[i];
        if (i > 0) {
            EXPECT_GT(found[i], found[i - 1]) << kSectionsInOrder[i];
        }
    }
    EXPECT_NE(spec->find("(para-text=\\'80)"), std::string::npos);
    EXPECT_NE(spec->find("(para-text=Dr. Ann Bell Jr.)"), std::string::npos);
    EXPECT_TRUE(spec->starts_with("(doc\n"));

    // The checking driver finds nothing wrong with the design.
    document::CRtfDriver checker;
    checker.SetErroneousInput(true);
    checker.ParseFromMemmory(*spec);
    for (const auto& error : checker.Errors()) ADD_FAILURE() << error.source << ": " << error.description;
}

TEST_F(CareerReportTest, RelatedExperienceOnlyForShortCareersAndGlyphByFlag) {
    auto record = filledRecord();
    record.remove(103);
    record.remove(101);
    const auto spec = report().DesignSpec(record);
    ASSERT_TRUE(spec.ok()) << spec.message();
    EXPECT_EQ(spec->find("Related Experience"), std::string::npos);
    EXPECT_NE(spec->find("Professional Experience"), std::string::npos);
    EXPECT_NE(spec->find("(para-text=\\'81)"), std::string::npos);
}

TEST_F(CareerReportTest, EmptyRecordHasTitleRowOnly) {
    const auto spec = report().DesignSpec(isis::Record(1));
    ASSERT_TRUE(spec.ok()) << spec.message();
    EXPECT_EQ(spec->find("(para-style=h2)"), std::string::npos);
    const auto rtf = report().Build(isis::Record(1));
    ASSERT_TRUE(rtf.ok()) << rtf.message();
    EXPECT_TRUE(rtf->starts_with("{\\rtf1"));
}

TEST_F(CareerReportTest, RtfIsTidiedAndUnescaped) {
    const auto rtf = report().Build(filledRecord());
    ASSERT_TRUE(rtf.ok()) << rtf.message();
    EXPECT_TRUE(rtf->starts_with("{\\rtf1"));
    EXPECT_NE(rtf->find("Analyst (R&D) with \"ten years\"."), std::string::npos);  // one full stop, not two
    EXPECT_NE(rtf->find("https://ann.example.org/?a=b"), std::string::npos);
    EXPECT_NE(rtf->find("Led team\\par Hired staff"), std::string::npos);
    for (char c = 18; c <= 30; ++c) EXPECT_EQ(rtf->find(c), std::string::npos) << int(c);
    const auto found = positions(*rtf, kSectionsInOrder);
    for (std::size_t i = 1; i < found.size(); ++i) EXPECT_GT(found[i], found[i - 1]) << kSectionsInOrder[i];
}

TEST_F(CareerReportTest, LibreOfficeOpensTheReportWithSectionsInOrder) {
    if (!document::testing_support::onPath("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const auto rtf = report().Build(filledRecord());
    ASSERT_TRUE(rtf.ok()) << rtf.message();
    test::TempDir dir;
    test::writeFile(dir / "report.rtf", *rtf);
    const int status = document::testing_support::run(
        "timeout", {"300", "soffice", "--headless", "-env:UserInstallation=file://" + (dir / "profile").string(),
                    "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.path().string(), (dir / "report.rtf").string()},
        dir / "soffice.out", dir / "soffice.err");
    ASSERT_EQ(status, 0) << test::readFile(dir / "soffice.err");
    const std::string text = test::readFile(dir / "report.txt");
    std::vector<std::string> expected = {"Dr. Ann Bell Jr."};
    expected.insert(expected.end(), kSectionsInOrder.begin(), kSectionsInOrder.end());
    expected.push_back("Lived in Japan.");
    const auto found = positions(text, expected);
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_NE(found[i], std::string::npos) << expected[i] << "\n" << text;
        if (i > 0) {
            EXPECT_GT(found[i], found[i - 1]) << expected[i];
        }
    }
    EXPECT_NE(text.find("Analyst (R&D) with \"ten years\"."), std::string::npos) << text;
    EXPECT_NE(text.find("Tempe, AZ 85281"), std::string::npos);
}

}  // namespace
}  // namespace vb::career
