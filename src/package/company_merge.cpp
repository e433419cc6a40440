#include "package/company_merge.h"

#include "career/name_parser.h"
#include "document/rtf_text.h"
#include "isis/format_master_database.h"
#include "isis/master_file.h"
#include "isis/record_text.h"

#include <algorithm>

namespace vb::package {
namespace {

constexpr isis::Tag kName = 10, kStreet = 11, kPostalCode = 12, kCity = 14, kContacts = 16, kLookupText = 10,
                    kStateAddressForm = 20;
constexpr int kHumanResourcesContact = 3;

std::string subField(std::string_view field, char code) {
    return std::string(isis::subFieldOf(field, code).value_or(std::string_view()));
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string field(const isis::Record& record, isis::Tag tag, int occurrence = 1) {
    const std::string* value = record.occurrence(tag, occurrence);
    return value ? *value : std::string();
}

std::string joinWords(std::initializer_list<std::string_view> words) {
    std::string out;
    for (std::string_view word : words) {
        if (word.empty()) continue;
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// "Mr" and "Mr." both print as "Mr. ".
std::string titleWithDot(std::string title) {
    while (!title.empty() && title.back() == '.') title.pop_back();
    return title.empty() ? title : title + ". ";
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// User text as RTF: escaped, every non-ASCII character as \uN, lines as \line.
std::string rtfText(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    const std::string unified = replaceAll(replaceAll(std::string(text), "\r\n", "\n"), "\r", "\n");
    for (;;) {
        const std::size_t end = unified.find('\n', start);
        document::appendRtfUnicode(out, document::escapeRtfText(std::string_view(unified).substr(start, end - start)));
        if (end == std::string::npos) break;
        out += "\\line ";
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string Greeting(std::string_view courtesyTitle, std::string_view contactName, const foundation::TextTable& texts) {
    const std::string title = trim(courtesyTitle);
    const std::string name = trim(contactName);
    if (name.empty()) return texts.Text(kTextDearSirMadam);
    career::CNameParser parser;
    parser.Parse(titleWithDot(title) + name);
    if (parser.Treatment().empty() || parser.Surname().empty()) return texts.Text(kTextDearSirMadam);
    return replaceAll(texts.Text(kTextDear), "%1", parser.Treatment() + " " + parser.Surname());
}

Result<isis::Record> CompanyMerge::read(isis::Mfn mfn) {
    if (mfn <= 0 || mfn > m_store.companyCount())
        return Error{"The company database has no company number " + std::to_string(mfn) + "."};
    auto record = m_store.space().masterFile().read(mfn);
    if (!record) return record.error();
    if (record->status() != isis::RecordStatus::Active)
        return Error{"The company number " + std::to_string(mfn) + " was removed from the company database."};
    return record;
}

std::string CompanyMerge::lookup(std::string_view key, isis::Tag tag) {
    isis::format::MasterFormatDatabase database(m_store.space().masterFile(), &m_store.invertedFile());
    auto mfn = database.firstPosting(key);
    if (!mfn || *mfn <= 0) return {};
    auto record = m_store.space().masterFile().read(*mfn);
    return record ? field(*record, tag) : std::string();
}

std::string CompanyMerge::cityLine(const isis::Record& company) {
    const std::string cityField = field(company, kCity);
    const std::string city = trim(subField(cityField, 'c'));
    const std::string stateCode = trim(subField(cityField, 'p'));
    const std::string state = stateCode.empty() ? std::string() : trim(lookup("STA" + stateCode, kStateAddressForm));
    std::string line;
    if (!city.empty()) line += city + ", ";
    if (!state.empty()) line += state + " ";
    line += trim(field(company, kPostalCode));
    return trim(line);
}

std::string CompanyMerge::Name(isis::Mfn mfn) {
    auto company = read(mfn);
    return company ? trim(field(*company, kName)) : std::string();
}

Result<LetterFields> CompanyMerge::Letter(isis::Mfn mfn) {
    auto company = read(mfn);
    if (!company) return company.error();
    LetterFields fields;
    fields.companyName = trim(field(*company, kName));
    fields.address = trim(field(*company, kStreet)) + "\n" + cityLine(*company);
    const std::string contact = field(*company, kContacts, kHumanResourcesContact);
    const std::string title = trim(subField(contact, 't'));
    const std::string name = trim(subField(contact, 'n'));
    fields.greeting = Greeting(title, name, m_texts);
    if (!name.empty()) {
        career::CNameParser parser;
        parser.Parse(titleWithDot(title) + name);
        fields.contactName = joinWords({parser.Treatment(), parser.Forename(), parser.Surname(), parser.Suffix()});
    }
    return fields;
}

LabelAddress CompanyMerge::Label(isis::Mfn mfn) {
    auto company = read(mfn);
    if (!company) return {};
    const std::string contact = field(*company, kContacts, kHumanResourcesContact);
    const std::string name = trim(subField(contact, 'n'));
    std::string attention = m_texts.Text(kTextAttn) + " ";
    if (name.empty()) {
        attention += m_texts.Text(kTextHumanResourcesManager);
    } else {
        attention += titleWithDot(trim(subField(contact, 't'))) + name;
        const std::string code = trim(subField(contact, 'p'));
        const std::string position = code.empty() ? std::string() : trim(lookup("TIT" + code, kLookupText));
        if (!position.empty()) attention += " (" + position + ")";
    }
    return {trim(field(*company, kName)), attention + "\r" + trim(field(*company, kStreet)) + "\r" + cityLine(*company)};
}

std::string MergeCover(std::string_view coverRtf, const LetterFields& fields) {
    const std::array<const std::string*, 4> values = {&fields.companyName, &fields.address, &fields.contactName,
                                                      &fields.greeting};
    std::string letter(coverRtf);
    for (std::size_t i = 0; i < kPlaceholders.size(); ++i) letter = replaceAll(letter, kPlaceholders[i], rtfText(*values[i]));
    return letter;
}

std::vector<std::string_view> MissingPlaceholders(std::string_view coverRtf) {
    std::vector<std::string_view> missing;
    for (std::size_t i : {3u, 0u, 1u, 2u})
        if (coverRtf.find(kPlaceholders[i]) == std::string_view::npos) missing.push_back(kPlaceholders[i]);
    return missing;
}

std::string SingleCompanyAddress(int kind, const CompanyFacts& facts, const foundation::TextTable& texts) {
    std::string head;
    if (IsWantAdKind(kind) && !facts.refCode.empty()) head = texts.Text(kTextLabelRefCode) + " " + facts.refCode + "\r\n";
    std::string contact = facts.contactName;
    if (!facts.contactPosition.empty()) contact += (contact.empty() ? "(" : " (") + facts.contactPosition + ")";
    head += contact;
    return head.empty() ? facts.address : head + "\r\n" + facts.address;
}

CAddressList::CAddressList(std::vector<Target> targets, CompanyMerge& merge) : m_targets(std::move(targets)), m_merge(merge) {
    load();
}

void CAddressList::NextOne() {
    if (m_position < m_targets.size()) ++m_position;
    load();
}

void CAddressList::load() {
    m_current = m_position < m_targets.size() ? m_merge.Label(m_targets[m_position].mfn) : LabelAddress{};
}

}  // namespace vb::package
