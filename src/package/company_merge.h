// Per-company cover letters and address lists.
//
// A letter for companies of the database is composed once with four
// placeholder texts where the company's data goes. CompanyMerge reads one
// company of the company database and gives what replaces them (name,
// letter address, human-resources contact, salutation) and what its label
// shows; MergeCover writes those into a copy of the stored letter. Nothing
// shared changes: the company space's shelves, display format and search
// session are left alone (records are read straight from its master file),
// and the stored letter keeps its placeholders, so every company's letter is
// made from the same text and no company inherits another's data.
//
// The human-resources contact is occurrence 3 of field 16 (^t courtesy
// title, ^n name, ^p position code: the key TIT+code finds its record).
// Without one the letter gets "Dear Sir / Madam:", an empty contact line and
// the label "Attn: Human Resources Manager"; with a contact but no courtesy
// title the letter also says "Dear Sir / Madam:" (never "Dear  Bell:") and
// the label shows the name without a stray ". ".
#pragma once

#include "company/company_store.h"
#include "foundation/result.h"
#include "foundation/text_table.h"
#include "package/package_data.h"
#include "printing/address_list.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vb::package {

// The placeholder texts, by number.
inline constexpr std::array<std::string_view, 4> kPlaceholders = {"[@company_name]", "[@company_address]",
                                                                   "[@contact_name]", "[@greeting]"};

inline constexpr int kTextDearSirMadam = 36000, kTextDear = 36001, kTextAttn = 36002, kTextLabelRefCode = 36003,
                     kTextHumanResourcesManager = 9861;

// What replaces the placeholders for one company.
struct LetterFields {
    std::string companyName;
    std::string address;  // lines separated by "\n"
    std::string contactName;
    std::string greeting;
};

// One label: the company's name and its address block (lines separated by CR).
struct LabelAddress {
    std::string companyName;
    std::string address;
};

class CompanyMerge {
public:
    CompanyMerge(company::CompanyStore& store, const foundation::TextTable& texts) : m_store(store), m_texts(texts) {}

    // Fails when the company cannot be read.
    Result<LetterFields> Letter(isis::Mfn mfn);
    // A company that cannot be read gives an empty name and address.
    LabelAddress Label(isis::Mfn mfn);
    // The company's name as the database holds it now (field 10).
    std::string Name(isis::Mfn mfn);

private:
    Result<isis::Record> read(isis::Mfn mfn);
    std::string lookup(std::string_view key, isis::Tag tag);
    std::string cityLine(const isis::Record& company);

    company::CompanyStore& m_store;
    const foundation::TextTable& m_texts;
};

// The salutation for a contact typed as one line ("Ms. Ann Bell").
std::string Greeting(std::string_view courtesyTitle, std::string_view contactName, const foundation::TextTable& texts);

// A copy of the letter (RTF) with every placeholder replaced by the
// company's data, escaped for RTF; a placeholder the user deleted is simply
// not there. Address lines become line breaks.
std::string MergeCover(std::string_view coverRtf, const LetterFields& fields);

// The placeholders a letter lacks, in the order greeting, company name,
// company address, contact name.
std::vector<std::string_view> MissingPlaceholders(std::string_view coverRtf);

// The address block of the one company of a package of kinds 1, 2, 4 and 5.
std::string SingleCompanyAddress(int kind, const CompanyFacts& facts, const foundation::TextTable& texts);

// Labels of a package of database companies, one per target in order.
class CAddressList final : public printing::IAddressList {
public:
    CAddressList(std::vector<Target> targets, CompanyMerge& merge);
    bool More() override { return m_position < m_targets.size(); }
    void NextOne() override;
    std::string CompanyName() const override { return m_current.companyName; }
    std::string CompanyAddress() const override { return m_current.address; }

private:
    void load();

    std::vector<Target> m_targets;
    CompanyMerge& m_merge;
    std::size_t m_position = 0;
    LabelAddress m_current;
};

}  // namespace vb::package
