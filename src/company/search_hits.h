// The filterable result set of a wizard keyword search: the best hits with
// the figures the filters need (sales, employees, sector and state codes).
// The filters only set flags, so the user can change them without
// searching again.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "company/relevance.h"
#include "isis/record.h"

namespace vb::company {

class CompanyStore;

struct CSearchHit {
    isis::Mfn Mfn = 0;
    std::string Name;
    double Sales = 0;      // US$ millions
    double Employees = 0;
    int SectorCode = 0;
    int StateCode = 0;
    int Relevance = 0;
    bool DiscardedByStateOrSector = false;
    bool DiscardedBySalesOrEmployees = false;
};

class CSearchHits {
public:
    // Runs an already translated expression, reading records through the
    // given shelf; an expression that finds nothing leaves the set empty.
    void Create(CompanyStore& store, int shelf, const std::string& expression);
    // Builds the set from hits already read (ascending relevance).
    void Create(std::vector<CSearchHit> hits) { m_hits = std::move(hits); }

    // 1-based, ascending relevance; nothing outside 1..Count.
    const CSearchHit* Item(int index) const;
    int Count() const { return static_cast<int>(m_hits.size()); }
    int RawCount() const { return Count(); }
    int StateAndSectorCount() const;
    int SalesAndEmployeesCount() const;

    // A hit stays when its state is in `states` and its sector in
    // `sectors`; an absent set discards every hit.
    void FilterByStateAndSector(const std::set<int>* sectors, const std::set<int>* states);
    // Ranges include their bounds; a null flag means "doesn't matter". With
    // both measures in play a hit inside either range stays.
    void FilterBySalesAndEmployees(std::int64_t maxSales, std::int64_t minSales, std::int64_t maxEmployees,
                                   std::int64_t minEmployees,
                                   bool nullSalesFilter, bool nullEmployeesFilter);

private:
    std::vector<CSearchHit> m_hits;
};

}  // namespace vb::company
