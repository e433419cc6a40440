#include "package/new_package.h"

#include "foundation/text_util.h"
#include "package/package_name.h"
#include "package/package_texts.h"

#include <vector>

namespace vb::package {
namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string cleanLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '^') continue;
        if (line.substr(i, 2) == "\xC2\xA7") {  // "§" in UTF-8
            ++i;
            continue;
        }
        out += isControl(c) ? ' ' : static_cast<char>(c);
    }
    return foundation::TrimEx(out);
}

std::string text(const foundation::TextTable& texts, int number, std::string_view argument = {}) {
    return foundation::FormatText(texts.Text(number), {argument});
}

}  // namespace

std::string CleanFactText(std::string_view raw, bool multiLine) {
    std::string unified;
    unified.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r') {
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            unified += '\n';
        } else {
            unified += raw[i];
        }
    }
    if (!multiLine) return cleanLine(unified);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= unified.size()) {
        const std::size_t end = std::min(unified.find('\n', start), unified.size());
        lines.push_back(cleanLine(std::string_view(unified).substr(start, end - start)));
        start = end + 1;
    }
    // Blank lines at either end carry nothing; those between lines are kept.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    std::string out;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (i > first) out += '\n';
        out += lines[i];
    }
    return out;
}

CompanyFacts CleanFacts(const CompanyFacts& facts) {
    CompanyFacts clean;
    clean.jobTitle = CleanFactText(facts.jobTitle, false);
    clean.refCode = CleanFactText(facts.refCode, false);
    clean.postedIn = CleanFactText(facts.postedIn, false);
    clean.companyName = CleanFactText(facts.companyName, false);
    clean.contactName = CleanFactText(facts.contactName, false);
    clean.contactPosition = CleanFactText(facts.contactPosition, false);
    clean.address = CleanFactText(facts.address, true);
    return clean;
}

std::string JoinedName(const career::CNameParser& parsed) {
    std::string joined;
    for (const std::string* part : {&parsed.Treatment(), &parsed.Forename(), &parsed.Surname(), &parsed.Suffix()}) {
        const std::string trimmed = foundation::TrimEx(*part);
        if (trimmed.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += trimmed;
    }
    return joined;
}

std::string GreetingFor(const career::CNameParser& parsed, const foundation::TextTable& texts) {
    if (foundation::TrimEx(parsed.RawInput()).empty()) return {};
    const std::string title = foundation::TrimEx(parsed.Treatment());
    const std::string surname = foundation::TrimEx(parsed.Surname());
    if (title.empty() || surname.empty()) return texts.Text(kTextDearSirMadam);
    return text(texts, kTextDear, title + " " + surname);
}

int MissingRequiredFields(int kind, const CompanyFacts& facts) {
    // Only an empty box is missing: a blank is the user's way to omit a field.
    const bool company = !facts.companyName.empty() && !facts.address.empty();
    if (IsWantAdKind(kind)) return company && !facts.jobTitle.empty() ? 0 : kTextWantAdMandatory;
    if (IsSingleCompanyKind(kind)) return company ? 0 : kTextCompanyMandatory;
    return 0;
}

CompanyFacts FactsForKind(int kind, CompanyFacts facts) {
    if (!IsSingleCompanyKind(kind)) return {};
    if (!IsWantAdKind(kind)) facts.jobTitle.clear(), facts.refCode.clear(), facts.postedIn.clear();
    return facts;
}

std::string PackageSummary(int kind, std::string_view companyName, int numOfCompanies, std::string_view themeName,
                           std::string_view labelName, const foundation::TextTable& texts) {
    std::string summary = texts.Text(kTextSummaryIntro);
    if (IsWantAdKind(kind)) summary += text(texts, kTextSummaryWantAd, companyName);
    else if (IsSingleCompanyKind(kind)) summary += text(texts, kTextSummaryCompany, companyName);
    else if (numOfCompanies == 1) summary += texts.Text(kTextSummaryOneCompany);
    else summary += text(texts, kTextSummaryCompanies, std::to_string(numOfCompanies));
    summary += text(texts, kTextSummaryDesign, themeName);
    summary += text(texts, kTextSummaryLabels, labelName);
    return summary;
}

Status CheckNewPackageName(std::string_view name, const PackageStore& store, const foundation::TextTable& texts) {
    if (name.empty()) return Status::failure(texts.Text(kTextNameMissing), kNameEmpty);
    if (name.find_first_of(ForbiddenNameCharacters()) != std::string_view::npos)
        return Status::failure(texts.Text(kTextBadNameCharacters), kNameBadCharacter);
    if (const Status checked = CheckPackageName(name); !checked) {
        if (checked.error().code == kNameTooLong)
            return Status::failure(text(texts, kTextNameTooLong, name), kNameTooLong);
        return checked;
    }
    if (store.FindFolder(name)) return Status::failure(texts.Text(kTextNameUsed), kPackageExists);
    return {};
}

}  // namespace vb::package
