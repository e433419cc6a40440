#include "career/address_parser.h"
#include "career/name_parser.h"

#include <gtest/gtest.h>

namespace vb::career {
namespace {

struct NameCase {
    const char* input;
    const char* treatment;
    const char* forename;
    const char* surname;
    const char* suffix;
    bool weird;
};

class NameParsing : public testing::TestWithParam<NameCase> {};

TEST_P(NameParsing, SplitsIntoParts) {
    const auto& c = GetParam();
    CNameParser parser;
    parser.Parse(c.input);
    EXPECT_EQ(parser.Treatment(), c.treatment);
    EXPECT_EQ(parser.Forename(), c.forename);
    EXPECT_EQ(parser.Surname(), c.surname);
    EXPECT_EQ(parser.Suffix(), c.suffix);
    EXPECT_EQ(parser.IsWeird(), c.weird);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NameParsing,
    testing::Values(NameCase{"Ann Bell", "", "Ann", "Bell", "", false},
                    NameCase{"  Dr. Ann Bell Jr.  ", "Dr.", "Ann", "Bell", "Jr.", false},
                    NameCase{"Bell, Ann Marie", "", "Ann Marie", "Bell", "", false},
                    NameCase{"Ann", "", "Ann", "", "", true},
                    NameCase{"Ann Marie de la Bell", "", "Ann Marie", "de la Bell", "", false},
                    NameCase{"Ann Marie de la Bell Smith", "", "Ann Marie", "de la Bell Smith", "", true},
                    NameCase{"Ann Bell 3rd", "", "Ann Bell", "3rd", "", true},
                    NameCase{"Ann Marie Bell", "", "Ann Marie", "Bell", "", false},
                    NameCase{"", "", "", "", "", true},
                    // A title after other words takes them along, last first.
                    NameCase{"Ann mrs Bell", "mrs Ann", "Bell", "", "", true},
                    // A suffix before other words takes them along, last first.
                    NameCase{"Ann Bell III Smith", "", "Ann", "Bell", "Smith III", true},
                    // Full stops and blanks do not count in a suffix: PhD is Ph D.
                    NameCase{"Prof Bell, Ann PhD", "Prof", "Ann", "Bell", "PhD", false},
                    // Common forms a reader splits without thinking.
                    NameCase{"Mrs. Smith", "Mrs.", "", "Smith", "", false},
                    NameCase{"Ms. Ann Bell, PhD", "Ms.", "Ann", "Bell", "PhD", false},
                    NameCase{"Martin Luther King, Jr.", "", "Martin Luther", "King", "Jr.", false},
                    NameCase{"Ann Bell, Ph.D., MBA", "", "Ann", "Bell", "Ph.D. MBA", false},
                    NameCase{"Jan van der Berg", "", "Jan", "van der Berg", "", false},
                    NameCase{"van der Berg, Jan", "", "Jan", "van der Berg", "", false},
                    NameCase{"Jack Ma", "", "Jack", "Ma", "", false},
                    // What cannot be split safely is shown to the user.
                    NameCase{"Ann Bell, Sales", "", "Sales", "Ann Bell", "", true},
                    NameCase{"Bell, Ann Sr", "", "Ann", "Bell", "Sr", false},
                    // A digit in the surname half is not hidden by a clean forename half.
                    NameCase{"B3ll, Ann", "", "Ann", "B3ll", "", true},
                    // Letters of the code page, in UTF-8.
                    NameCase{"Zoë Ångström", "", "Zoë", "Ångström", "", false},
                    // "À" and letters outside the code page are unusual but kept intact.
                    NameCase{"Àlex Bell", "", "Àlex", "Bell", "", true},
                    NameCase{"Ann Kowalczył", "", "Ann", "Kowalczył", "", true},
                    NameCase{"Ann O\xE2\x80\x9A" "Bell", "", "Ann", "O\xE2\x80\x9A" "Bell", "", false},
                    NameCase{"Ann Be\xE2\x80\x9Cll", "", "Ann", "Be\xE2\x80\x9Cll", "", true}));

TEST(NameParser, OffersTheFixedLists) {
    EXPECT_EQ(CNameParser::Titles().size(), 8u);
    EXPECT_EQ(CNameParser::Suffixes().size(), 26u);
    CNameParser parser;
    parser.Parse("Ann Bell Ph D");  // entries with a blank never match one word
    EXPECT_EQ(parser.Suffix(), "");
    EXPECT_EQ(parser.Surname(), "Ph D");
}

struct AddressCase {
    const char* input;
    const char* street;
    const char* zip;
    const char* city;
    const char* state;
    const char* country;
    bool weird;
};

class AddressParsing : public testing::TestWithParam<AddressCase> {};

TEST_P(AddressParsing, SplitsIntoParts) {
    const auto& c = GetParam();
    CAddressParser parser;
    parser.Parse(c.input);
    EXPECT_EQ(parser.Street(), c.street);
    EXPECT_EQ(parser.ZIP_Code(), c.zip);
    EXPECT_EQ(parser.City(), c.city);
    EXPECT_EQ(parser.State(), c.state);
    EXPECT_EQ(parser.Country(), c.country);
    EXPECT_EQ(parser.IsWeird(), c.weird);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AddressParsing,
    testing::Values(
        AddressCase{"12 Oak St\r\nTempe, AZ 85281\r\nUnited States", "12 Oak St", "85281", "Tempe", "AZ", "United States", false},
        AddressCase{"12 Oak St\nTempe, AZ 85281\n", "12 Oak St", "85281", "Tempe", "AZ", "", false},
        AddressCase{"Suite 4\r\n12 Oak St\r\nTempe, AZ 85281", "Suite 4\r\n12 Oak St", "85281", "Tempe", "AZ", "", true},
        AddressCase{"12 Oak St Tempe AZ", "12 Oak St Tempe AZ", "", "", "", "", true},
        AddressCase{"1 George St\r\nSydney, New South Wales 2000, ignored\r\nAustralia", "1 George St", "2000", "Sydney",
                    "New South Wales", "Australia", false},
        AddressCase{"Tempe, AZ 85281", "", "85281", "Tempe", "AZ", "", true},
        AddressCase{"12 Oak St\r\nTempe, AZ 85281\r\nA\r\nB\r\nC", "12 Oak St", "85281", "Tempe", "AZ", "A\r\nB\r\nC", true},
        AddressCase{"12 Oak St\r\nTempe, AZ 85281\r\nUSA\r\nNorth America", "12 Oak St", "85281", "Tempe", "AZ",
                    "USA\r\nNorth America", false},
        AddressCase{"12 Oak St @ corner\r\nTempe, AZ 85281", "12 Oak St @ corner", "85281", "Tempe", "AZ", "", true},
        AddressCase{"ul. Długa 5\r\nGdańsk, PM 80-831", "ul. Długa 5", "80-831", "Gdańsk", "PM", "", true},
        // Forms other than "City, State ZIP": split as far as safe, and unusual.
        AddressCase{"221B Baker Street\r\nLondon, NW1 6XE", "221B Baker Street", "NW1 6XE", "London", "", "", true},
        AddressCase{"Hauptstraße 5\r\n10115 Berlin, Germany", "Hauptstraße 5", "10115", "Berlin", "", "Germany", true},
        AddressCase{"Hauptstraße 5\r\n10115 Berlin, Berlin\r\nGermany", "Hauptstraße 5", "10115", "Berlin", "Berlin",
                    "Germany", true},
        AddressCase{"12 Oak St\r\nTempe, AZ", "12 Oak St", "", "Tempe", "AZ", "", true},
        AddressCase{"“Villa” 12 Rue d’Été\r\nNice, PACA 06000", "“Villa” 12 Rue d’Été", "06000", "Nice", "PACA", "", false}));

TEST(AddressParser, EmptyTextChangesNothing) {
    CAddressParser parser;
    parser.Parse("12 Oak St\r\nTempe, AZ 85281");
    parser.Parse("");
    EXPECT_EQ(parser.City(), "Tempe");
    EXPECT_FALSE(parser.IsWeird());
}

}  // namespace
}  // namespace vb::career
