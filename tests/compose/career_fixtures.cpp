#include "career_fixtures.h"

#include "career/career_record.h"
#include "isis/gisis.h"

#include <initializer_list>
#include <utility>

namespace vb::compose::testing {
namespace {

namespace tags = career::tags;

std::string stored(std::string_view text) { return isis::GIsisFields::PrepareFieldText(text); }

std::string sub(std::initializer_list<std::pair<char, std::string_view>> parts) {
    std::string out;
    for (const auto& [code, text] : parts) out += std::string("^") + code + stored(text);
    return out;
}

void flags(isis::Record& record, isis::Tag chosen) {
    for (isis::Tag tag = tags::kFirstJob; tag <= tags::kMismatch; ++tag) record.add(tag, tag == chosen ? "t" : "nil");
    record.add(tags::kTitleGlyph, "t");
}

void contact(isis::Record& record, std::string_view forename, std::string_view surname, std::string_view street,
             std::string_view city, std::string_view state, std::string_view zip) {
    record.add(tags::kName, sub({{'d', ""}, {'n', forename}, {'a', surname}, {'s', ""}}));
    record.add(tags::kAddress, sub({{'s', street}, {'z', zip}, {'v', city}, {'p', state}, {'c', "USA"}}));
    record.add(tags::kPhone, sub({{'t', "Mobile"}, {'z', "555.123.4567"}}));
    record.add(tags::kEmail, stored(std::string(forename) + "." + std::string(surname) + "@example.com"));
}

void job(isis::Record& record, std::string_view heading, std::string_view title, std::string_view company,
         std::string_view from, std::string_view to, std::string_view duties,
         std::initializer_list<std::string_view> achievements) {
    std::string value = sub({{'a', heading}, {'b', from}, {'c', company}, {'e', duties}, {'f', to}, {'j', title}});
    const char* codes = "qrstuvwxyz";
    std::size_t i = 0;
    for (std::string_view achievement : achievements) value += std::string("^") + codes[i++] + stored(achievement);
    record.add(tags::kJob, value);
}

}  // namespace

isis::Record FirstJobCareer() {
    isis::Record r(1);
    flags(r, tags::kFirstJob);
    contact(r, "Emma", "Brooks", "44 Elm St.", "Madison", "WI", "53703");
    r.add(tags::kProfile, stored("Recent graduate in accounting, eager to apply analytical skills in audit work."));
    r.add(tags::kHigherEducation, sub({{'a', "2025"}, {'b', "B.S. in Accounting"}, {'c', "University of Wisconsin"},
                                       {'g', "3.8"}, {'o', "4.0"}}));
    r.add(tags::kRelatedExperience, sub({{'a', "Bookkeeping"}, {'b', "2023"}, {'c', "Campus Bookstore"}, {'e', "2025"},
                                         {'n', "Kept the daily ledgers and reconciled the cash registers."},
                                         {'q', "Cut month-end closing from five days to two"}}));
    r.add(tags::kRelatedExperience, sub({{'a', "Tax Preparation"}, {'b', "2024"}, {'c', "Volunteer Tax Clinic"},
                                         {'e', "2024"}, {'n', "Prepared returns for low-income families."}}));
    r.add(tags::kLanguage, sub({{'t', "Spanish"}, {'z', "Working knowledge"}}));
    r.add(tags::kComputerSkill, sub({{'t', "Excel"}, {'z', "Highly proficient"}}));
    r.add(tags::kActivity, stored("Treasurer of the accounting club"));
    return r;
}

isis::Record OrdinaryCareer() {
    isis::Record r(1);
    flags(r, 0);
    contact(r, "Jane", "Doe", "123 Main St.", "Chicago", "IL", "60601");
    r.add(tags::kWebSite, stored("https://jane.example.com"));
    r.add(tags::kProfile, stored("Sales manager with ten years of growth in regional markets and a record of "
                                 "building teams that exceed their targets."));
    job(r, "Sales Mgr.", "Regional Sales Manager", "Acme Corp.", "2018", "Present",
        "Lead a team of twelve account executives across three states.",
        {"Raised regional revenue 40% in two years", "Opened three new offices"});
    job(r, "Sales Mgr.", "Account Executive", "Globex", "2013", "2018", "Managed sixty key accounts.",
        {"Top seller of 2016"});
    job(r, "Marketing", "Marketing Assistant", "Initech", "2010", "2013", "Planned trade-show presence.", {});
    r.add(tags::kHigherEducation, sub({{'a', "2010"}, {'b', "B.A. in Business"}, {'c', "State University"},
                                       {'g', "3.8"}}));
    r.add(tags::kLanguage, sub({{'t', "Spanish"}, {'z', "Fluent"}}));
    r.add(tags::kComputerSkill, sub({{'t', "Salesforce"}, {'z', "Highly proficient"}}));
    r.add(tags::kComputerSkill, sub({{'t', "Excel"}, {'z', "Proficient"}}));
    r.add(tags::kReference, sub({{'d', "Mr."}, {'n', "John"}, {'a', "Smith"}, {'j', "Director of Sales"},
                                 {'c', "Acme Corp."}, {'p', "555.987.6543"}, {'e', "john.smith@example.com"}}));
    r.add(tags::kHonor, stored("Salesperson of the Year 2016"));
    return r;
}

isis::Record OverFiftyCareer() {
    isis::Record r(1);
    flags(r, tags::kNearFifty);
    contact(r, "Robert", "Hall", "9 Harbor Rd.", "Portland", "ME", "04101");
    r.add(tags::kProfile, stored("Engineering leader with thirty years in power systems."));
    const char* titles[] = {"Chief Engineer", "Engineering Director", "Principal Engineer", "Senior Engineer",
                            "Project Engineer", "Design Engineer", "Field Engineer", "Test Engineer",
                            "Systems Engineer", "Junior Engineer", "Engineering Intern", "Drafting Technician"};
    for (int i = 0; i < 12; ++i) {
        const int to = 2024 - i * 4, from = i == 0 ? 2023 : to - 4;
        job(r, i < 6 ? "Engineering Management" : "Power Systems", titles[i], "Company " + std::string(1, char('A' + i)),
            std::to_string(from), i == 0 ? "Present" : std::to_string(to),
            "Responsible for grid design and commissioning.", {"Delivered the project on budget", "Cut faults 20%"});
    }
    r.add(tags::kHigherEducation, sub({{'a', "1984"}, {'b', "M.S. in Electrical Engineering"}, {'c', "MIT"}}));
    r.add(tags::kHigherEducation, sub({{'a', "1982"}, {'b', "B.S. in Physics"}, {'c', "Boston University"}}));
    r.add(tags::kContinuingEducation, sub({{'a', "2015"}, {'b', "PMP Certification"}, {'c', "PMI"}, {'h', "6 months"}}));
    for (int i = 0; i < 3; ++i)
        r.add(tags::kPublication, sub({{'a', "Hall, R."}, {'d', "Grid Stability Paper " + std::to_string(i + 1)},
                                       {'s', "IEEE Transactions"}}));
    r.add(tags::kMeeting, sub({{'a', "Power Systems Conference"}, {'d', "2010"}, {'l', "Boston"}, {'p', "Speaker"}}));
    r.add(tags::kMeeting, sub({{'a', "Grid Summit"}, {'d', "2023"}, {'l', "Denver"}, {'p', "Chairperson"}}));
    for (int i = 0; i < 3; ++i)
        r.add(tags::kReference, sub({{'n', "Reference"}, {'a', "Person " + std::to_string(i + 1)},
                                     {'j', "Vice President"}, {'c', "Utility Co."}, {'p', "555.000.000" + std::to_string(i)}}));
    for (const char* language : {"French", "German", "Italian"}) r.add(tags::kLanguage, sub({{'t', language}, {'z', "Fluent"}}));
    for (const char* skill : {"MATLAB", "AutoCAD", "Python"}) r.add(tags::kComputerSkill, sub({{'t', skill}}));
    r.add(tags::kActivity, stored("Mentor for young engineers"));
    r.add(tags::kHonor, stored("IEEE Fellow"));
    r.add(tags::kInternationalExposure, stored("Projects in Brazil and India"));
    return r;
}

isis::Record InternationalCareer() {
    isis::Record r(1);
    flags(r, 0);
    contact(r, "Łukasz", "Wójcik", "ul. Piotrkowska 5", "Łódź", "", "90-001");
    r.add(tags::kProfile, stored("Logistics specialist between Europe and 東京 who writes C:\\paths, {braces} "
                                 "and <b>tags</b> literally."));
    job(r, "Logistics", "Export Coordinator", "東京 Trading {Europe}", "2016", "Present",
        "Ran the \\ { } desk; used <b>Bold</b> labels.", {"Cut delivery times by 3.5 days"});
    job(r, "Logistics", "Clerk", "Łódź Freight", "2012", "2016", "Shipping papers (customs = 100%).", {});
    r.add(tags::kHigherEducation, sub({{'a', "2012"}, {'b', "Magister"}, {'c', "Uniwersytet Łódzki"}}));
    r.add(tags::kLanguage, sub({{'t', "日本語"}, {'z', "Working knowledge"}}));
    return r;
}

std::vector<NamedCareer> AllCareers() {
    return {{"first job", FirstJobCareer()},
            {"ordinary", OrdinaryCareer()},
            {"over fifty", OverFiftyCareer()},
            {"international", InternationalCareer()}};
}

}  // namespace vb::compose::testing
