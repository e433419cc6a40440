#include "career/career_record.h"
#include "career/json_resume.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vb::career {
namespace {

using nlohmann::json;

const char* const kFullResume = R"({
  "basics": {
    "name": "Dr. Ann Bell Jr.",
    "email": "ann@example.org",
    "url": "https://ann.example.org",
    "summary": "Analyst (R&D) with 10 \"years\".\nSecond line.",
    "phone": "555-0100",
    "vitabrook": {"phones": [{"type": "Mobile", "number": "555-0100"}, {"type": "Fax", "number": "555-0199"}]},
    "location": {"address": "12 Oak St\nSuite 4", "postalCode": "85281", "city": "Tempe", "region": "AZ",
                 "country": "United States"}
  },
  "work": [
    {"name": "Acme", "position": "Clerk", "startDate": "1999", "endDate": "2003", "summary": "Filed #1 <forms>.",
     "highlights": ["Saved 10%", "Won award"], "skillHeading": "Sales"},
    {"name": "Bolt", "position": "Manager", "startDate": "2004", "summary": "Led team = 5"}
  ],
  "volunteer": [{"organization": "Camp", "position": "Teaching", "startDate": "1995", "endDate": "1997",
                 "summary": "Taught", "highlights": ["Prize"]}],
  "education": [
    {"institution": "Central High", "studyType": "Diploma", "endDate": "1990", "score": "3.2/4", "level": "secondary"},
    {"institution": "State University", "studyType": "BA", "endDate": "1994", "score": "3.5/4", "majorScore": "3.8/4"}
  ],
  "certificates": [{"name": "CPA", "issuer": "Board, Phoenix", "date": "2001", "duration": "6 months"}],
  "awards": [{"title": "Employee of the year"}],
  "publications": [{"name": "On ledgers", "publisher": "Journal", "summary": "Abstract", "authors": "Bell, A."}],
  "skills": [{"name": "Excel", "level": "Highly proficient"}],
  "languages": [{"language": "Spanish", "fluency": "Fluent"}],
  "interests": [{"name": "Chess club"}],
  "references": [{"name": "Mr. Carl Dunn", "position": "Director", "company": "Acme", "phone": "555-0111",
                  "email": "carl@example.org"}],
  "projects": [{"type": "meeting", "name": "Summit", "startDate": "2002", "location": "Denver", "roles": ["Speaker"]}],
  "vitabrook": {"internationalExposure": ["Lived in Japan"]}
}
)";

isis::Record flagsOnly() {
    isis::Record record(1);
    record.add(9000, "0123456789ABCDEF0123456789ABCDEF");
    record.add(101, "t");
    record.add(104, "t");
    record.add(52, "^jOld job");
    return record;
}

TEST(JsonResume, RoundTripKeepsEveryMappedField) {
    const auto imported = ImportJsonResume(kFullResume, flagsOnly());
    ASSERT_TRUE(imported.ok()) << imported.message();
    const json original = json::parse(kFullResume);
    const json exported = json::parse(ExportJsonResume(*imported));
    for (const auto& [section, value] : original.items()) EXPECT_EQ(exported[section], value) << section;
}

TEST(JsonResume, ImportStoresRecordLayoutEscapedAndKeepsFlags) {
    const auto imported = ImportJsonResume(kFullResume, flagsOnly());
    ASSERT_TRUE(imported.ok()) << imported.message();
    const auto& record = *imported;
    EXPECT_EQ(FirstOccurrence(record, 10), "^dDr.^nAnn^aBell^sJr.");
    EXPECT_EQ(FirstOccurrence(record, 12), "AB");
    EXPECT_EQ(FirstOccurrence(record, 14), "^s12 Oak St\r\nSuite 4^z85281^vTempe^pAZ^cUnited States");
    EXPECT_EQ(record.occurrenceCount(20), 2);
    EXPECT_EQ(isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(FirstOccurrence(record, 50))), "Analyst (R&D) with 10 \"years\".\r\nSecond line.");
    EXPECT_EQ(FirstOccurrence(record, 50).find_first_of("()\"#<>=|'"), std::string::npos);
    const auto jobs = record.occurrences(52);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(foundation::GetSubField(jobs[0], 'a'), "Sales");
    EXPECT_EQ(foundation::GetSubField(jobs[0], 'r'), "Won award");
    EXPECT_EQ(foundation::GetSubField(jobs[1], 'f'), "Present");
    EXPECT_EQ(foundation::GetSubField(FirstOccurrence(record, 40), 'o'), "4");
    EXPECT_EQ(foundation::GetSubField(FirstOccurrence(record, 41), 'm'), "3.8");
    EXPECT_EQ(foundation::GetSubField(FirstOccurrence(record, 63), 'p'), "Speaker");
    EXPECT_EQ(FirstOccurrence(record, 9000), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(FirstOccurrence(record, 104), "t");
}

TEST(JsonResume, ForeignDocumentsAreReadWithTheirOwnConventions) {
    const auto imported = ImportJsonResume(
        R"({"basics": {"name": "Bell, Ann", "phone": "555", "location": {"countryCode": "US"}},
            "education": [{"institution": "MIT", "studyType": "Bachelor", "area": "Physics", "endDate": "2010-06-01"}],
            "work": [{"name": "Acme", "startDate": "2011-02", "endDate": "2015-09-30"}],
            "projects": [{"name": "Side project"}]})",
        isis::Record(1));
    ASSERT_TRUE(imported.ok()) << imported.message();
    EXPECT_EQ(FirstOccurrence(*imported, 10), "^d^nAnn^aBell^s");  // surname, forename
    EXPECT_EQ(FirstOccurrence(*imported, 20), "^t^z555");
    EXPECT_EQ(FirstOccurrence(*imported, 14), "^s^z^v^p^cUS");
    EXPECT_EQ(foundation::GetSubField(FirstOccurrence(*imported, 41), 'b'), "Bachelor in Physics");
    EXPECT_EQ(foundation::GetSubField(FirstOccurrence(*imported, 41), 'a'), "2010");
    EXPECT_EQ(FirstOccurrence(*imported, 52), "^a^b2011^cAcme^e^f2015^j");
    EXPECT_EQ(imported->occurrenceCount(63), 0);
    EXPECT_EQ(json::parse(ExportJsonResume(*imported))["basics"]["location"]["countryCode"], "US");
}

TEST(JsonResume, BadDocumentsGiveClearErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{\"basics\": {\"name\": \"Ann\"", "The file is not valid JSON (line 1, column 26)."},
        {"{\n  \"work\": [}", "The file is not valid JSON (line 2, column 12)."},
        {"[1, 2]", "The file is not a JSON Resume document"},
        {"{\"name\": \"Ann\", \"version\": 3}", "The file is not a JSON Resume document"},
        {"{\"basics\": {\"name\": [\"Ann\"]}}", "The JSON Resume document cannot be read: basics.name must be a text."},
        {"{\"work\": {\"name\": \"Acme\"}}", "The JSON Resume document cannot be read: work must be a list."},
        {"{\"work\": [{\"name\": \"Acme\", \"highlights\": [{}]}]}",
         "The JSON Resume document cannot be read: work[0].highlights[0] must be a text."},
        {"{\"skills\": [\"Excel\"]}", "The JSON Resume document cannot be read: skills[0] must be an object."},
        // Valid JSON that no résumé holds: a number beyond double range, wrong types, deep nesting.
        {"{\"basics\": {\"name\": 1e400}}", "The file holds a number too large to read, 1e400 (line 1, column 21)."},
        {"8e888", "The file holds a number too large to read, 8e888 (line 1, column 1)."},
        {"{\"basics\": 7}", "The JSON Resume document cannot be read: basics must be an object."},
        {"{\"work\": [{\"name\": {\"a\": 1}}]}", "The JSON Resume document cannot be read: work[0].name must be a text."},
        {"{\"work\": [true]}", "The JSON Resume document cannot be read: work[0] must be an object."},
    };
    for (const auto& c : cases) {
        const auto result = ImportJsonResume(c.json, flagsOnly());
        ASSERT_FALSE(result.ok()) << c.json;
        EXPECT_TRUE(result.message().starts_with(c.message)) << result.message();
    }
}

TEST(JsonResume, DeepNestingIsRefusedWhereItStarts) {
    std::string deep = "{\"basics\": {\"name\": \"[[[\", \"x\": ";
    const std::size_t firstBracket = deep.size();
    deep += std::string(100000, '[') + std::string(100000, ']') + "}}";
    const auto result = ImportJsonResume(deep, flagsOnly());
    ASSERT_FALSE(result.ok());
    // Brackets inside texts do not count: the 65th level is the 63rd bracket of the list.
    const std::string column = std::to_string(firstBracket + 63);
    EXPECT_EQ(result.message(), "The file nests lists or objects more than 64 levels deep (line 1, column " + column + ").");
    EXPECT_TRUE(ImportJsonResume("{\"basics\": {\"x\": " + std::string(62, '[') + std::string(62, ']') + "}}", flagsOnly()).ok());
}

TEST(JsonResume, ExportSkipsEmptyOccurrencesAndOmitsPresent) {
    isis::Record record(1);
    record.add(52, "^a^b^c^e^f^j^x");
    record.add(52, "^a^b2001^cAcme^e^fPresent^jClerk");
    record.add(14, "^s^z^v^p^c");
    const json exported = json::parse(ExportJsonResume(record));
    ASSERT_EQ(exported["work"].size(), 1u);
    EXPECT_EQ(exported["work"][0], json::parse(R"({"name": "Acme", "position": "Clerk", "startDate": "2001"})"));
    EXPECT_FALSE(exported["basics"].contains("location"));
}

}  // namespace
}  // namespace vb::career

namespace vb::career {
namespace {

// A first import writes the six situation flags, so the record reads as the
// same situation everywhere; a record that has flags keeps them.
TEST(JsonResume, AFirstImportWritesTheSituationFlags) {
    struct Case {
        const char* document;
        const char* firstJob;
    } cases[] = {{R"({"work": [{"name": "Acme", "position": "Clerk"}]})", "nil"},
                 {R"({"education": [{"institution": "State U", "studyType": "BA"}]})", "t"}};
    for (const Case& c : cases) {
        const auto imported = ImportJsonResume(c.document, isis::Record(1));
        ASSERT_TRUE(imported.ok()) << imported.message();
        EXPECT_EQ(FirstOccurrence(*imported, 102), c.firstJob) << c.document;
        for (isis::Tag tag = 103; tag <= 107; ++tag) EXPECT_EQ(FirstOccurrence(*imported, tag), "nil") << tag;
        EXPECT_EQ(JobSearchSituation(*imported), std::string(c.firstJob) == "t" ? 0 : 3);
    }
    isis::Record chosen(1);
    chosen.add(106, "t");
    const auto kept = ImportJsonResume(R"({"work": []})", chosen);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept->occurrenceCount(102), 0);
    EXPECT_EQ(JobSearchSituation(*kept), 6);
}

}  // namespace
}  // namespace vb::career
