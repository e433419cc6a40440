#include "company/search_hits.h"

#include <algorithm>

#include "company/company_store.h"

namespace vb::company {

void CSearchHits::Create(CompanyStore& store, int shelf, const std::string& expression) {
    m_hits.clear();
    const auto ranked = store.rankedSearch(expression, true);
    if (!ranked) return;
    for (const ScoredRecord& record : ranked->kept) {
        if (!store.space().read(shelf, record.mfn)) continue;
        CSearchHit hit;
        hit.Mfn = record.mfn;
        hit.Relevance = record.score;
        hit.Name = store.fieldText(shelf, 10, 150);
        hit.Sales = static_cast<double>(WholeNumber(store.fieldText(shelf, 110, 150)));
        hit.Employees = static_cast<double>(WholeNumber(store.fieldText(shelf, 120, 150)));
        hit.StateCode = static_cast<int>(WholeNumber(store.subFieldText(shelf, 14, 'p', 150)));
        hit.SectorCode = static_cast<int>(WholeNumber(store.fieldText(shelf, 70, 150)));
        m_hits.push_back(std::move(hit));
    }
}

const CSearchHit* CSearchHits::Item(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return &m_hits[static_cast<std::size_t>(index - 1)];
}

int CSearchHits::StateAndSectorCount() const {
    return static_cast<int>(std::count_if(m_hits.begin(), m_hits.end(),
                                          [](const CSearchHit& h) { return !h.DiscardedByStateOrSector; }));
}

int CSearchHits::SalesAndEmployeesCount() const {
    return static_cast<int>(std::count_if(m_hits.begin(), m_hits.end(), [](const CSearchHit& h) {
        return !h.DiscardedByStateOrSector && !h.DiscardedBySalesOrEmployees;
    }));
}

void CSearchHits::FilterByStateAndSector(const std::set<int>* sectors, const std::set<int>* states) {
    for (CSearchHit& hit : m_hits)
        hit.DiscardedByStateOrSector =
            !sectors || !states || !states->count(hit.StateCode) || !sectors->count(hit.SectorCode);
}

void CSearchHits::FilterBySalesAndEmployees(std::int64_t maxSales, std::int64_t minSales, std::int64_t maxEmployees,
                                   std::int64_t minEmployees,
                                            bool nullSalesFilter, bool nullEmployeesFilter) {
    auto inside = [](double value, std::int64_t low, std::int64_t high) {
        return value >= static_cast<double>(low) && value <= static_cast<double>(high);
    };
    for (CSearchHit& hit : m_hits) {
        const bool salesIn = inside(hit.Sales, minSales, maxSales);
        const bool employeesIn = inside(hit.Employees, minEmployees, maxEmployees);
        if (nullSalesFilter && nullEmployeesFilter) hit.DiscardedBySalesOrEmployees = false;
        else if (nullSalesFilter) hit.DiscardedBySalesOrEmployees = !employeesIn;
        else if (nullEmployeesFilter) hit.DiscardedBySalesOrEmployees = !salesIn;
        else hit.DiscardedBySalesOrEmployees = !salesIn && !employeesIn;
    }
}

}  // namespace vb::company
