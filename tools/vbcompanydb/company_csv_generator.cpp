#include "company_csv_generator.h"

#include <cctype>
#include <string_view>

namespace vb::company {

namespace {

constexpr const char* kAdjectives[] = {"Northern", "Pacific", "Atlantic", "United", "Summit", "Pioneer", "Blue Ridge",
                                       "Silver", "Golden", "Evergreen", "Liberty", "Great Lakes", "Prairie", "Coastal",
                                       "Red Rock", "Highland", "Keystone", "Lone Star", "Granite", "Cedar"};
constexpr const char* kNouns[] = {"Software", "Robotics", "Foods", "Logistics", "Pharma", "Steel", "Textiles",
                                  "Energy", "Bancorp", "Insurance", "Media", "Optics", "Aerospace", "Motors",
                                  "Chemicals", "Publishing", "Semiconductor", "Health", "Outfitters", "Realty"};
constexpr const char* kSuffixes[] = {"Inc.", "Corp.", "LLC", "Co.", "Group", "Holdings", "Ltd.", "Partners"};
constexpr const char* kSurnames[] = {"Miller", "Garcia", "Nguyen", "Okafor", "Schmidt", "Rossi", "Kowalski",
                                     "Johnson", "Williams", "Brown", "Müller", "O'Brien", "Fernández", "Dubois",
                                     "Novák", "Søndergaard", "Łukasiewicz", "Papadopoulos", "Yamamoto", "Chen",
                                     "Patel", "Anderson", "Thompson", "Martínez", "Åkesson", "Weiß"};
constexpr const char* kFirstNames[] = {"Ann", "Robert", "Carla", "David", "Erin", "Frank", "Gina", "Hugo", "Irene",
                                       "James", "Karen", "Luis", "Maria", "Nathan", "Olivia", "Peter", "Rachel",
                                       "Samuel", "Teresa", "Victor", "Zoë", "José", "Chloé", "Jürgen"};
constexpr const char* kForeignNames[] = {
    "Müller Maschinenbau GmbH", "Société Lumière SA",     "Øresund Shipping AS",  "Nakamura Seiki K.K.",
    "Łódź Textil Sp. z o.o.",   "Ελληνική Ναυτιλία ΑΕ",  "Сибирские Технологии", "Café Olé Imports",
    "Crème de la Crème Bakeries", "7T Adhesives",          "R&D Networks",        "Taka-Taka Bottlers",
    "Señor Frío Refrigeración", "Björk & Söner AB",       "Weißbräu Brauerei",    "Zürich Präzision AG"};
constexpr const char* kStreets[] = {"Main", "Oak", "Maple", "Park", "Washington", "Lake", "Hill", "Elm", "Pine",
                                    "Cedar", "River", "Market", "Commerce", "Industrial", "Harbor", "Madison"};
constexpr const char* kStreetKinds[] = {"Street", "Avenue", "Boulevard", "Road", "Drive", "Parkway", "Way"};
struct City {
    const char* name;
    const char* state;
    int area;
    int zip;
};
constexpr City kCities[] = {
    {"New York", "New York", 212, 10001},       {"Boston", "Massachusetts", 617, 2108},
    {"Chicago", "Illinois", 312, 60601},        {"Houston", "Texas", 713, 77002},
    {"Dallas", "Texas", 214, 75201},            {"Austin", "Texas", 512, 78701},
    {"San Francisco", "California", 415, 94105}, {"Los Angeles", "California", 213, 90012},
    {"San Diego", "California", 619, 92101},    {"Seattle", "Washington", 206, 98101},
    {"Portland", "Oregon", 503, 97204},         {"Denver", "Colorado", 303, 80202},
    {"Phoenix", "Arizona", 602, 85004},         {"Atlanta", "Georgia", 404, 30303},
    {"Miami", "Florida", 305, 33131},           {"Orlando", "Florida", 407, 32801},
    {"Charlotte", "North Carolina", 704, 28202}, {"Raleigh", "North Carolina", 919, 27601},
    {"Pittsburgh", "Pennsylvania", 412, 15222}, {"Philadelphia", "Pennsylvania", 215, 19103},
    {"Detroit", "Michigan", 313, 48226},        {"Minneapolis", "Minnesota", 612, 55402},
    {"St. Louis", "Missouri", 314, 63101},      {"Nashville", "Tennessee", 615, 37203},
    {"Columbus", "Ohio", 614, 43215},           {"Cleveland", "Ohio", 216, 44113},
    {"Salt Lake City", "Utah", 801, 84111},     {"Las Vegas", "Nevada", 702, 89101},
    {"Baltimore", "Maryland", 410, 21202},      {"Richmond", "Virginia", 804, 23219},
    {"Milwaukee", "Wisconsin", 414, 53202},     {"Kansas City", "Missouri", 816, 64105},
    {"Omaha", "Nebraska", 402, 68102},          {"Albuquerque", "New Mexico", 505, 87102},
    {"Hartford", "Connecticut", 860, 6103},     {"Newark", "New Jersey", 973, 7102}};
constexpr const char* kSectors[] = {"Software", "Banking", "Insurance", "Pharmaceuticals", "Aerospace & Defense",
                                    "Automotive", "Retail", "Telecommunications", "Health Care", "Oil & Gas",
                                    "Chemicals", "Construction", "Food & Beverages", "Publishing",
                                    "Transportation", "Hotels & Leisure", "Biotechnology", "Semiconductors",
                                    "Apparel", "Real Estate", "Utilities", "Media & Entertainment", "Consulting",
                                    "Logistics", "Education", "Agriculture", "Steel & Metals",
                                    "Paper & Packaging", "Advertising", "Environmental Services"};
constexpr const char* kOfficers[] = {"President", "Chief Executive Officer", "Chief Financial Officer",
                                     "Vice President, Sales", "Chief Operating Officer", "Chief Technology Officer"};
constexpr const char* kHumanResources[] = {"Human Resources Manager", "Director of Human Resources",
                                           "Recruiting Manager", "Vice President, Human Resources"};
constexpr const char* kOfferings[] = {"accounting software", "industrial robots", "frozen vegetables",
                                      "freight brokerage", "generic medicines", "stainless steel tubing",
                                      "organic cotton fabrics", "solar panels", "mortgage loans", "crop insurance",
                                      "regional newspapers", "precision lenses", "jet engine parts",
                                      "electric delivery vans", "specialty coatings", "school textbooks",
                                      "memory chips", "home health services", "outdoor clothing",
                                      "office buildings", "cloud hosting", "wireless networks", "craft beer",
                                      "hospital beds", "recycled cardboard", "wind turbines", "dental implants"};
constexpr const char* kMarkets[] = {"hospitals", "small businesses", "farmers", "retail chains", "airlines",
                                    "city governments", "universities", "carmakers", "homeowners",
                                    "restaurants", "oil refineries", "banks", "schools", "shipping lines"};
constexpr const char* kStrengths[] = {"a strong research team", "a nationwide dealer network",
                                      "long-term supply contracts", "award-winning customer care",
                                      "a patented manufacturing process", "its own fleet of trucks",
                                      "exports to Europe and Asia", "a fast-growing online shop"};

std::string slug(std::string_view name) {
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80) out += static_cast<char>(std::tolower(u));
        else if (c == ' ' && !out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "company" : out;
}

std::string quoted(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void CompanyCsvGenerator::writeHeader(std::ostream& out) const {
    out << "name,street,postal_code,city,state,sector,contacts,phones,faxes,web,sales,employees,profile\r\n";
}

std::string CompanyCsvGenerator::companyName() {
    switch (number(0, 9)) {
        case 0: return std::string(pick(kSurnames)) + " & " + pick(kSurnames) + " " + pick(kSuffixes);
        case 1: return std::string(pick(kSurnames)) + "-" + pick(kSurnames) + " " + pick(kNouns);
        case 2: return pick(kForeignNames);
        default: return std::string(pick(kAdjectives)) + " " + pick(kNouns) + " " + pick(kSuffixes);
    }
}

std::string CompanyCsvGenerator::person() { return std::string(pick(kFirstNames)) + " " + pick(kSurnames); }

std::string CompanyCsvGenerator::phone(int area) {
    char text[32];
    std::snprintf(text, sizeof text, "(%03d) 555-%04d", area, number(100, 9999));
    return text;
}

void CompanyCsvGenerator::writeRow(std::ostream& out) {
    const std::string name = companyName();
    const City& city = pick(kCities);
    const std::string sector = pick(kSectors);
    char zip[8];
    std::snprintf(zip, sizeof zip, "%05d", city.zip + number(0, 40));
    const std::string street = std::to_string(number(1, 9800)) + " " + pick(kStreets) + " " + pick(kStreetKinds);

    auto courtesy = [&] { return chance(0.5) ? "Mr." : (chance(0.8) ? "Ms." : "Dr."); };
    std::string contacts = std::string(courtesy()) + "|" + person() + "|" + pick(kOfficers);
    contacts += ";" + std::string(courtesy()) + "|" + person() + "|" + pick(kOfficers);
    contacts += ";" + std::string(courtesy()) + "|" + person() + "|" + pick(kHumanResources);

    std::string phones = phone(city.area);
    if (chance(0.3)) phones += ";" + phone(800);
    std::string faxes = chance(0.7) ? phone(city.area) : std::string();
    std::string web = "www." + slug(name) + ".com";
    if (chance(0.1)) web += ";careers." + slug(name) + ".com";
    if (m_compact) {
        contacts = std::string(courtesy()) + "|" + person() + "|" + pick(kHumanResources);
        phones = phone(city.area);
        faxes.clear();
        web = "www." + slug(name) + ".com";
    }

    // Sales in US$ millions spread over several orders of magnitude; a few unknown.
    const double size = std::lognormal_distribution<double>(4.0, 1.6)(m_random);
    const std::string sales = chance(0.05) ? std::string() : std::to_string(static_cast<long>(size) + 1);
    const std::string employees = chance(0.05) ? std::string() : std::to_string(static_cast<long>(size * number(3, 12)) + 5);

    const std::string profile = m_compact ? std::string(pick(kOfferings)) + " for " + pick(kMarkets) + ", relies on " +
                                                pick(kStrengths) + "."
                                          : name + " makes " + pick(kOfferings) + " for " + pick(kMarkets) + " and " +
                                pick(kMarkets) + ". Founded in " + std::to_string(number(1890, 2020)) + " in " +
                                city.name + ", it relies on " + pick(kStrengths) + " and " + pick(kStrengths) +
                                ". Its " + sector + " business is its main source of income.";
    out << quoted(name) << ',' << quoted(street) << ',' << zip << ',' << quoted(city.name) << ','
        << quoted(city.state) << ',' << quoted(sector) << ',' << quoted(contacts) << ',' << quoted(phones) << ','
        << quoted(faxes) << ',' << quoted(web) << ',' << sales << ',' << employees << ',' << quoted(profile) << "\r\n";
}

void CompanyCsvGenerator::write(std::ostream& out, std::size_t count) {
    writeHeader(out);
    for (std::size_t i = 0; i < count; ++i) writeRow(out);
}

}  // namespace vb::company
