/*
 * Implements the two lists. CCompanies keeps the companies in a vector, with a set of their MFNs
 * for Exists and a 1-based cursor that every move wraps. CHits wraps a CCompanies held in
 * ascending score order and mirrors each move, so its first is the stored last and it walks from
 * the best score downwards.
 */
#include "company/companies.h"

#include <algorithm>
#include <charconv>

namespace vb::company {

void CCompanies::Add(const CCompany& company) {
    m_items.push_back(company);
    m_mfns.insert(company.Mfn);
    // The first add creates the cursor at 1; later adds step it forward by one, capped at the new
    // count: with the cursor at 3 of 3, adding gives 4 of 4.
    m_cursor = m_cursor == 0 ? 1 : std::min(m_cursor + 1, Count());
}

void CCompanies::AddHead(const CCompany& company) {
    m_items.insert(m_items.begin(), company);
    m_mfns.insert(company.Mfn);
    if (m_cursor == 0) m_cursor = 1;
}

std::optional<CCompany> CCompanies::Current() const { return Item(m_cursor); }

std::optional<CCompany> CCompanies::Item(int index) const {
    if (index < 1 || index > Count()) return std::nullopt;
    return m_items[static_cast<std::size_t>(index - 1)];
}

std::optional<CCompany> CCompanies::Item(std::string_view key) const {
    constexpr std::string_view kPrefix = "mfn=";
    if (key.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    isis::Mfn mfn = 0;
    const char* end = key.data() + key.size();
    const auto parsed = std::from_chars(key.data() + kPrefix.size(), end, mfn);
    // The rest after "mfn=" must parse as a whole number, so "mfn=42x" fails. The Exists check
    // means the search below finds the company.
    if (parsed.ec != std::errc() || parsed.ptr != end || !Exists(mfn)) return std::nullopt;
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const CCompany& c) { return c.Mfn == mfn; });
    return *it;
}

void CCompanies::MoveToFirst() {
    if (m_cursor != 0) m_cursor = 1;
}

void CCompanies::MoveToLast() {
    if (m_cursor != 0) m_cursor = Count();
}

void CCompanies::MoveToNext() {
    if (m_cursor != 0) m_cursor = m_cursor >= Count() ? 1 : m_cursor + 1;
}

void CCompanies::MoveToPrevious() {
    if (m_cursor != 0) m_cursor = m_cursor <= 1 ? Count() : m_cursor - 1;
}

void CCompanies::Remove(isis::Mfn mfn) {
    if (!Exists(mfn)) return;
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const CCompany& c) { return c.Mfn == mfn; });
    const int position = static_cast<int>(it - m_items.begin()) + 1;
    m_items.erase(it);
    m_mfns.erase(mfn);
    // Removing a company before the cursor shifts the cursor back, so the same company stays
    // current. Removing the current one leaves the next company in its place.
    if (m_items.empty()) m_cursor = 0;
    else if (position < m_cursor) --m_cursor;
    else if (m_cursor > Count()) m_cursor = 1;  // the last one went: wrap to the first
}

void CCompanies::RemoveAll() {
    m_items.clear();
    m_mfns.clear();
    m_cursor = 0;
}

void CCompanies::setCurrentByMfn(isis::Mfn mfn) {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Mfn == mfn) {
            m_cursor = static_cast<int>(i) + 1;
            return;
        }
}

void CHits::Add(const CCompany& company) {
    m_list.Add(company);
    m_maxScore = std::max(m_maxScore, company.Score);
}

void CHits::RemoveAll() {
    m_list.RemoveAll();
    m_maxScore = 0;
}

std::vector<CCompany> CHits::ListOrder() const {
    std::vector<CCompany> best(m_list.Items().rbegin(), m_list.Items().rend());
    return best;
}

CCompanies CHits::makeCompaniesInstance() const {
    CCompanies companies;
    // Adding best first leaves the new list's cursor on its last, lowest-scored company.
    for (const CCompany& company : ListOrder()) companies.Add(company);
    return companies;
}

}  // namespace vb::company
