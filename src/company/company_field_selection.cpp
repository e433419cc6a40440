#include "company/company_field_selection.h"

#include "isis/fst_keys.h"

namespace vb::company {

namespace {

// Every company line starts with this test, so lookup and top records give
// only their kind and code keys.
const std::string kIfCompany = "if v998='TXT' then ";

void printNothing(const CompanyIndexText&, std::string&) {}

}  // namespace

CompanyFieldSelection::CompanyFieldSelection(isis::Mfn sectorBase, isis::Mfn stateBase) {
    const std::string sectors = std::to_string(sectorBase), states = std::to_string(stateBase);
    m_lines = {
        {998, 0, "v998", [](const CompanyIndexText&, std::string& out) { out = "TXT"; }},
        {998, 0, "if p(v1) then v998,v1 fi", printNothing},
        {998, 0, kIfCompany + "'MFN=',f(mfn,1,0) fi",
         [](const CompanyIndexText& c, std::string& out) { out = "MFN=" + std::to_string(c.mfn); }},
        {999, 0, "v999", printNothing},
        {10, 4, kIfCompany + "v10 fi", [](const CompanyIndexText& c, std::string& out) { out = c.name; }},
        {14, 4, kIfCompany + "v14^c,' ',if p(v14^p) then ref(val(v14^p)+" + states + ",v10) fi fi",
         [](const CompanyIndexText& c, std::string& out) {
             out = c.city;
             out += ' ';
             out += c.stateName;
         }},
        {70, 0, kIfCompany + "if p(v70) then 'SEC=',v70 fi fi",
         [](const CompanyIndexText& c, std::string& out) {
             if (c.sectorCode > 0) out = "SEC=" + std::to_string(c.sectorCode);
         }},
        {70, 4, kIfCompany + "if p(v70) then ref(val(v70)+" + sectors + ",v10) fi fi",
         [](const CompanyIndexText& c, std::string& out) { out = c.sectorName; }},
        {130, 4, kIfCompany + "v130 fi", [](const CompanyIndexText& c, std::string& out) { out = c.profile; }},
    };
}

std::string CompanyFieldSelection::tableText() const {
    std::string text;
    for (const Line& line : m_lines)
        text += std::to_string(line.id) + " " + std::to_string(line.technique) + " " + line.format + "\n";
    return text;
}

Status CompanyFieldSelection::indexCompany(const CompanyIndexText& company, const isis::StopWords& stopWords,
                                           const isis::FstKeySink& sink) const {
    std::string printed;
    for (const Line& line : m_lines) {
        printed.clear();
        line.print(company, printed);
        if (printed.empty()) continue;
        const Status given = isis::forEachFstKey(printed, line.technique, stopWords, isis::KeyFolding::Unicode,
                                                 [&](std::string_view key, int occurrence, int count) {
                                                     return sink(key, isis::Posting{company.mfn, line.id, occurrence, count});
                                                 });
        if (!given) return given;
    }
    return {};
}

}  // namespace vb::company
