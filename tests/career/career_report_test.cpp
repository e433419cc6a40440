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
    for (const auto& error : checker.Errors()) ADD_FAILURE() << error.source << ": " << error.message;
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

// Collects the design errors of a build.
class Errors final : public document::IRtfErrorReport {
public:
    bool Report(const Error& error) override {
        list.push_back(error.source + ": " + error.message);
        return true;
    }
    std::vector<std::string> list;
};

// Stored texts the report must print whole and as written: values that look
// like numbers, every line-ending form, and a career long enough for
// thousands of paragraphs.
TEST_F(CareerReportTest, PrintsEveryStoredTextWholeAndAsWritten) {
    struct Case {
        const char* name;
        void (*change)(isis::Record&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"numbers",
         [](isis::Record& r) {
             r.remove(14);
             r.add(14, "^s0612345678^z02139^vTempe^pAZ^c+15551234567");
             r.remove(62);
             r.add(62, "^aBell, A.^dOn ledgers^s3.50");
             r.add(40, "^a1990^b12E4^cCentral High");
         },
         {" 0612345678\r\n", "Tempe, AZ 02139", " +15551234567\r\n", " 3.50\\cell", " 12E4\r\n"}},
        {"CR LF", [](isis::Record& r) { r.add(67, "Deans list\r\nTwice"); }, {"Deans list\\par Twice."}},
        {"LF", [](isis::Record& r) { r.add(67, "Deans list\nTwice"); }, {"Deans list\\par Twice."}},
        {"CR", [](isis::Record& r) { r.add(67, "Deans list\rTwice"); }, {"Deans list\\par Twice."}},
        {"CR in duties",
         [](isis::Record& r) {
             r.remove(52);
             r.add(52, "^aSales^jManager^cAcme^eLed team\rHired staff\n\nTrained^b2000^fPresent");
         },
         {"Led team\\par Hired staff\\par \\par Trained"}},
        {"240 publications",
         [](isis::Record& r) {
             for (int i = 1; i <= 240; ++i)
                 r.add(62, "^aAuthor " + std::to_string(i) + "^dTitle " + std::to_string(i) + "^sJournal " + std::to_string(i));
         },
         {"Journal 1\\cell", "Journal 240\\cell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        isis::Record record = filledRecord();
        c.change(record);
        Errors errors;
        const auto rtf = CareerReport(m_settings, m_clock, m_texts, &errors).Build(record);
        ASSERT_TRUE(rtf.ok()) << rtf.message();
        for (const std::string& error : errors.list) ADD_FAILURE() << error;
        for (const std::string& text : c.expected) EXPECT_NE(rtf->find(text), std::string::npos) << text;
        // Nothing after the case's text is lost: the last sections are there.
        const auto found = positions(*rtf, kSectionsInOrder);
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i], std::string::npos) << kSectionsInOrder[i];
        EXPECT_NE(rtf->find("Lived in Japan."), std::string::npos);
        EXPECT_NE(rtf->find("Carl Dunn"), std::string::npos);
    }
}

// What a reader sees of the report in LibreOffice: headings at their size
// and unbroken, the title glyph as the circled digit it is.
TEST_F(CareerReportTest, LibreOfficeShowsHeadingsAtTheirSizeAndTheTitleGlyph) {
    using namespace document::testing_support;
    if (!onPath("soffice") || !onPath("pdftotext")) GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    auto record = filledRecord();
    record.remove(101);  // the circled one
    const auto rtf = report().Build(record);
    ASSERT_TRUE(rtf.ok()) << rtf.message();
    test::TempDir dir;
    test::writeFile(dir / "report.rtf", *rtf);
    const auto pdf = convertWithLibreOffice(dir.path(), dir / "report.rtf", "pdf", ".pdf");
    ASSERT_FALSE(pdf.empty());
    const auto words = pdfWords(pdf);
    const PdfWord information = findWord(words, "Information");
    const PdfWord tempe = findWord(words, "Tempe,"), glyph = findWord(words, "\xE2\x91\xA0");  // U+2460
    ASSERT_FALSE(information.text.empty()) << "the heading breaks inside a word";
    ASSERT_FALSE(tempe.text.empty());
    EXPECT_FALSE(glyph.text.empty()) << "the title glyph";
    EXPECT_NEAR(information.height() / tempe.height(), 1.2, 0.1);  // 12-point headings over 10-point text
    EXPECT_LT(information.xMax, tempe.xMin);         // in the narrow column before the text
    for (const std::string& font : pdfFonts(pdf)) {
        EXPECT_EQ(font.find("Serif"), std::string::npos) << font;
        EXPECT_EQ(font.find("OpenSymbol"), std::string::npos) << font;
    }
}

}  // namespace
}  // namespace vb::career
