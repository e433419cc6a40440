#include "package/dispatch.h"

#include "foundation/utf8.h"
#include "package/package_name.h"
#include "package/package_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace vb::package {
namespace {

std::string isoDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The labels of a package of database companies; they keep the merge helper they read through.
class OwningAddressList final : public printing::IAddressList {
public:
    OwningAddressList(std::vector<Target> targets, company::CompanyStore& store, const foundation::TextTable& texts)
        : m_merge(std::make_unique<CompanyMerge>(store, texts)), m_list(std::move(targets), *m_merge) {}
    bool More() override { return m_list.More(); }
    void NextOne() override { m_list.NextOne(); }
    std::string CompanyName() const override { return m_list.CompanyName(); }
    std::string CompanyAddress() const override { return m_list.CompanyAddress(); }

private:
    std::unique_ptr<CompanyMerge> m_merge;
    CAddressList m_list;
};

}  // namespace

Result<std::vector<Target>> TargetsFromCompanies(const std::vector<company::CCompany>& companies, std::string* notice) {
    if (companies.empty())
        return Error{"There are no companies for this presentation package, so none was made."};
    std::vector<Target> targets;
    std::set<isis::Mfn> seen;
    for (const company::CCompany& company : companies) {
        if (targets.size() == kMaxTargetCompanies) break;
        if (seen.insert(company.Mfn).second) targets.push_back({company.Mfn, company.Name});
    }
    if (notice && companies.size() > kMaxTargetCompanies)
        *notice = "A presentation package addresses at most 2,000 companies; the first 2,000 of " +
                  company::ThousandsFormat(static_cast<long>(companies.size())) + " were taken.";
    return targets;
}

CDispatch::CDispatch(DispatchServices services) : m_services(services) {}

company::CompanyStore* CDispatch::companyStore() {
    auto* full = dynamic_cast<company::CCompanyDb*>(&m_services.companies);
    return full ? full->Store() : nullptr;
}

Status CDispatch::CreateDispatch(PackageData data, bool replaceExisting) {
    if (Status valid = CheckPackageName(data.name); !valid) return valid;
    if (data.kind == kNoPackage || data.kind < kDatabaseCompanies || data.kind > kCompanionWantAd)
        return Status::failure("A presentation package needs a kind.");
    if (data.kind == kDatabaseCompanies && data.targets.empty())
        return Status::failure("There are no companies for this presentation package, so none was made.");
    if (data.targets.size() > kMaxTargetCompanies) data.targets.resize(kMaxTargetCompanies);
    if (auto existing = m_services.store.FindFolder(data.name)) {
        if (!replaceExisting) return Status::failure("File " + *existing + " already exists.", kPackageExists);
        data.name = *existing;
    }
    if (m_open) CloseDispatch();
    data.createDate = isoDate(m_services.clock.Today());
    if (IsSingleCompanyKind(data.kind)) data.targets = {{2, data.facts.companyName}};
    m_data = std::move(data);
    m_open = true;
    m_cursor = 0;
    m_mismatches.clear();
    m_report.reset();
    const Status saved = m_services.store.Save(m_data);
    m_dirty = !saved.ok();
    m_events->Created(*this);
    return saved;
}

Status CDispatch::OpenDispatch(std::string_view name) {
    auto loaded = m_services.store.Load(name);
    if (!loaded) return loaded.status();
    if (loaded->kind == kDatabaseCompanies && !companyStore())
        return Status::failure("The presentation package " + loaded->name +
                               " addresses companies of the company database, which is not installed.");
    if (m_open) CloseDispatch();
    m_data = std::move(*loaded);
    m_open = true;
    m_dirty = false;
    m_cursor = 0;
    m_report.reset();
    checkTargetNames();
    m_events->Opened(*this);
    return {};
}

void CDispatch::checkTargetNames() {
    m_mismatches.clear();
    company::CompanyStore* store = companyStore();
    if (m_data.kind != kDatabaseCompanies || !store) return;
    CompanyMerge merge(*store, m_services.texts);
    for (Target& target : m_data.targets) {
        const std::string current = merge.Name(target.mfn);
        if (target.name.empty()) {
            target.name = current;  // a package from before names were kept
            continue;
        }
        if (current.empty() || !foundation::EqualsNoCase(trimmed(current), trimmed(target.name)))
            m_mismatches.push_back({target.mfn, target.name, current});
    }
}

Status CDispatch::Save() {
    if (!m_open) return Status::failure("No presentation package is open.");
    if (Status saved = m_services.store.Save(m_data); !saved) return saved;
    m_dirty = false;
    return {};
}

Status CDispatch::SaveAs(std::string_view newName, bool replaceExisting) {
    if (!m_open) return Status::failure("No presentation package is open.");
    if (Status valid = CheckPackageName(newName); !valid) return valid;
    std::string name(newName);
    if (auto existing = m_services.store.FindFolder(name)) {
        const bool itself = SamePackageName(*existing, m_data.name);
        if (!replaceExisting && !itself) return Status::failure("File " + *existing + " already exists.", kPackageExists);
        name = *existing;
    }
    PackageData renamed = m_data;
    renamed.name = name;
    if (Status saved = m_services.store.Save(renamed); !saved) return saved;
    m_data.name = name;
    m_dirty = false;
    m_report.reset();
    m_events->SavedAs(*this);
    return {};
}

void CDispatch::reset() {
    m_data = PackageData{};
    m_open = false;
    m_dirty = false;
    m_cursor = 0;
    m_mismatches.clear();
    m_report.reset();
    m_events->Terminated(*this);
}

void CDispatch::CloseDispatch() { reset(); }

Status CDispatch::DeleteDispatch(std::string_view name) {
    if (Status valid = CheckPackageName(name); !valid) return valid;
    if (!m_services.store.FindPackage(name))
        return m_services.store.Delete(name);  // says why: missing, or not a package
    if (m_open && SamePackageName(name, m_data.name)) CloseDispatch();
    return m_services.store.Delete(name);
}

void CDispatch::SetLabel(int labelId, std::string labelName) {
    if (labelId == m_data.labelId && labelName == m_data.labelName) return;
    m_data.labelId = labelId;
    m_data.labelName = std::move(labelName);
    m_dirty = true;
}

void CDispatch::SetResume(std::string rtf) {
    if (rtf == m_data.resume) return;
    m_data.resume = std::move(rtf);
    m_dirty = true;
}

void CDispatch::SetCover(std::string rtf) {
    if (rtf == m_data.cover) return;
    m_data.cover = std::move(rtf);
    m_dirty = true;
}

void CDispatch::MarkPrinted() {
    m_data.printDate = isoDate(m_services.clock.Today());
    m_dirty = true;
}

bool CDispatch::FindCompany(isis::Mfn mfn) const {
    return std::any_of(m_data.targets.begin(), m_data.targets.end(), [mfn](const Target& t) { return t.mfn == mfn; });
}

bool CDispatch::AddCompany(const std::string& name, isis::Mfn mfn, bool toHead) {
    bool added = false;
    if (m_open && m_data.kind == kDatabaseCompanies && !FindCompany(mfn) &&
        m_data.targets.size() < kMaxTargetCompanies) {
        const Target target{mfn, name};
        if (toHead) {
            m_data.targets.insert(m_data.targets.begin(), target);
            if (!m_data.targets.empty() && m_data.targets.size() > 1) ++m_cursor;
        } else {
            m_data.targets.push_back(target);
        }
        m_dirty = true;
        added = true;
    }
    if (toHead) m_events->AddressListChanged(*this);
    return added;
}

void CDispatch::RemoveCompanies(const std::vector<isis::Mfn>& mfns) {
    if (m_data.targets.empty()) return;
    const isis::Mfn first = m_data.targets.front().mfn;
    const isis::Mfn current = CurrentMfn();
    const auto before = m_data.targets.size();
    std::erase_if(m_data.targets, [&](const Target& t) { return std::find(mfns.begin(), mfns.end(), t.mfn) != mfns.end(); });
    std::erase_if(m_mismatches, [&](const NameMismatch& m) { return !FindCompany(m.mfn); });
    if (m_data.targets.size() != before) m_dirty = true;
    m_cursor = 0;
    for (std::size_t i = 0; i < m_data.targets.size(); ++i)
        if (m_data.targets[i].mfn == current) m_cursor = i;
    if (!m_data.targets.empty() && m_data.targets.front().mfn != first) m_events->AddressListChanged(*this);
}

isis::Mfn CDispatch::CurrentMfn() const { return m_cursor < m_data.targets.size() ? m_data.targets[m_cursor].mfn : 0; }

std::string CDispatch::CurrentName() const {
    return m_cursor < m_data.targets.size() ? m_data.targets[m_cursor].name : std::string();
}

void CDispatch::SetCurrentMfn(isis::Mfn mfn) {
    for (std::size_t i = 0; i < m_data.targets.size(); ++i)
        if (m_data.targets[i].mfn == mfn) {
            m_cursor = i;
            fireCompanyChanged(true);
            return;
        }
}

void CDispatch::MoveToFirstCompany() {
    if (m_data.targets.empty()) return;
    m_cursor = 0;
    fireCompanyChanged(false);
}

void CDispatch::MoveToLastCompany() {
    if (m_data.targets.empty()) return;
    m_cursor = m_data.targets.size() - 1;
    fireCompanyChanged(false);
}

void CDispatch::MoveToNextCompany() {
    if (m_data.targets.empty()) return;
    m_cursor = (m_cursor + 1) % m_data.targets.size();
    fireCompanyChanged(false);
}

void CDispatch::MoveToPreviousCompany() {
    if (m_data.targets.empty()) return;
    m_cursor = (m_cursor + m_data.targets.size() - 1) % m_data.targets.size();
    fireCompanyChanged(false);
}

Result<std::string> CDispatch::Report() {
    if (!m_open) return Result<std::string>::failure("No presentation package is open.");
    if (!m_report || m_dirty) {
        auto report = BuildPackageReport(m_data, m_services.texts, m_services.dates);
        if (!report) return report;
        m_report = std::move(*report);
    }
    return *m_report;
}

Result<std::string> CDispatch::CoverFor(isis::Mfn mfn) {
    if (!m_open) return Result<std::string>::failure("No presentation package is open.");
    if (!FindCompany(mfn))
        return Result<std::string>::failure("Company number " + std::to_string(mfn) + " is not a target of " + m_data.name + ".");
    if (m_data.kind != kDatabaseCompanies) return m_data.cover;
    for (const NameMismatch& mismatch : m_mismatches)
        if (mismatch.mfn == mfn)
            return Result<std::string>::failure(
                "The company database no longer holds " + mismatch.storedName + " under number " + std::to_string(mfn) +
                (mismatch.databaseName.empty() ? std::string() : " (it holds " + mismatch.databaseName + " now)") +
                "; no letter was made for it. Remove it from the target companies and add it again.");
    company::CompanyStore* store = companyStore();
    if (!store) return Result<std::string>::failure("The company database is not installed.");
    CompanyMerge merge(*store, m_services.texts);
    auto fields = merge.Letter(mfn);
    if (!fields) return fields.error();
    return MergeCover(m_data.cover, *fields);
}

std::unique_ptr<printing::IAddressList> CDispatch::AddressList() {
    if (!m_open) return std::make_unique<printing::CFakeAddressList>(m_services.texts);
    if (m_data.kind != kDatabaseCompanies)
        return std::make_unique<printing::CSingleAddressList>(
            m_data.facts.companyName, SingleCompanyAddress(m_data.kind, m_data.facts, m_services.texts));
    company::CompanyStore* store = companyStore();
    if (!store) return std::make_unique<printing::CFakeAddressList>(m_services.texts);
    std::vector<Target> usable;
    for (const Target& target : m_data.targets)
        if (std::none_of(m_mismatches.begin(), m_mismatches.end(), [&](const NameMismatch& m) { return m.mfn == target.mfn; }))
            usable.push_back(target);
    return std::make_unique<OwningAddressList>(std::move(usable), *store, m_services.texts);
}

}  // namespace vb::package
