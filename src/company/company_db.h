// The company database as the program uses it (ICompanyDB): browsing in one
// of five orders or by sector, the company card, the sector and state
// lists, the keyword search with its ranked hit list, and the events that
// tell the one observer (the main window) what changed. CCompanyDb works on
// an open company database; CCompanyDbNull stands in when the edition has
// none: valid, empty, silent.
//
// Shelves of the company space: 0 the current company, 1 the current hit,
// 2 every temporary read. Cards are RTF text (plain ASCII; every other
// character written as \uN), empty when a record cannot be read.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "company/companies.h"
#include "company/company_store.h"
#include "company/relevance.h"
#include "foundation/result.h"

namespace vb::company {

class ICompanyDB;

class ICompanyDbObserver {
public:
    virtual ~ICompanyDbObserver() = default;
    virtual void FinishedNewSearch(ICompanyDB& sender) = 0;
    virtual void RankingResults(ICompanyDB& sender) = 0;
    virtual void CompanyChanged(ICompanyDB& sender) = 0;
    virtual void HitChanged(ICompanyDB& sender, bool setCurrentHit) = 0;
};

class CCompanyDbObserverNull : public ICompanyDbObserver {
public:
    void FinishedNewSearch(ICompanyDB&) override {}
    void RankingResults(ICompanyDB&) override {}
    void CompanyChanged(ICompanyDB&) override {}
    void HitChanged(ICompanyDB&, bool) override {}
};

// The browsing orders: the tag of the ordering link.
enum CompanyOrder : int { kOrderName = 711, kOrderState = 714, kOrderSales = 715, kOrderEmployees = 717, kOrderSector = 719 };
bool IsCompanyOrder(int tag);

class ICompanyDB {
public:
    static constexpr int kCurrentShelf = 0, kHitsShelf = 1, kTempShelf = 2;

    virtual ~ICompanyDB() = default;
    virtual bool IsNull() const = 0;
    virtual bool IsDbOk() const = 0;
    // The open company space; null without one.
    virtual isis::Space* Space() = 0;
    int TempShelf() const { return kTempShelf; }
    int HitsShelf() const { return kHitsShelf; }

    virtual int Order() const = 0;
    virtual void SetOrder(int tag) = 0;

    virtual std::string FormatRecord(isis::Mfn mfn) = 0;
    virtual std::string MapMfnToName(isis::Mfn mfn) = 0;
    virtual std::string CurrentCompany() = 0;
    virtual std::string CurrentCompanyName() const = 0;
    virtual std::string CurrentCompanyMfn() const = 0;
    virtual std::string CurrentHit() = 0;
    virtual std::string CurrentSectorName() = 0;
    virtual std::string CurrentHitName() = 0;
    virtual isis::Mfn CurrentHitMfn() const = 0;
    virtual int HitCount() const = 0;
    virtual bool HasSearches() const = 0;
    virtual bool HasHits() const = 0;
    // True when the last Search dropped every word it was given (stop words
    // and separators only), so nothing was searched.
    virtual bool LastSearchIgnoredEveryWord() const = 0;
    virtual std::string SectorId(const std::string& sectorName) const = 0;
    virtual std::map<std::string, int> CompaniesPerSector() = 0;

    virtual void SetCurrentHit(isis::Mfn mfn) = 0;
    virtual void MoveToFirstCompany() = 0;
    virtual void MoveToPreviousCompany() = 0;
    virtual void MoveToNextCompany() = 0;
    virtual void MoveToLastCompany() = 0;
    virtual void MoveToSector(const std::string& sectorName) = 0;
    virtual void MoveToFirstHit() = 0;
    virtual void MoveToPreviousHit() = 0;
    virtual void MoveToNextHit() = 0;
    virtual void MoveToLastHit() = 0;

    virtual void Search(const std::string& query) = 0;
    virtual CHits ReturnHits(const std::string& query, bool isNaturalLanguage) = 0;
    // The hit list, best first, as a list box shows it.
    virtual std::vector<CCompany> HitsBestFirst() const = 0;

    // Names in master-file order; nothing when there are no such records.
    virtual std::optional<std::vector<std::string>> ListOfSectors() = 0;
    virtual std::optional<std::vector<std::string>> ListOfStates() = 0;
};

class CCompanyDbNull : public ICompanyDB {
public:
    bool IsNull() const override { return true; }
    bool IsDbOk() const override { return true; }
    isis::Space* Space() override { return nullptr; }
    int Order() const override { return kOrderName; }
    void SetOrder(int) override {}
    std::string FormatRecord(isis::Mfn) override { return {}; }
    std::string MapMfnToName(isis::Mfn) override { return {}; }
    std::string CurrentCompany() override { return {}; }
    std::string CurrentCompanyName() const override { return {}; }
    std::string CurrentCompanyMfn() const override { return "0"; }
    std::string CurrentHit() override { return {}; }
    std::string CurrentSectorName() override { return {}; }
    std::string CurrentHitName() override { return {}; }
    isis::Mfn CurrentHitMfn() const override { return 0; }
    int HitCount() const override { return 0; }
    bool HasSearches() const override { return false; }
    bool HasHits() const override { return false; }
    bool LastSearchIgnoredEveryWord() const override { return false; }
    std::string SectorId(const std::string&) const override { return {}; }
    std::map<std::string, int> CompaniesPerSector() override { return {}; }
    void SetCurrentHit(isis::Mfn) override {}
    void MoveToFirstCompany() override {}
    void MoveToPreviousCompany() override {}
    void MoveToNextCompany() override {}
    void MoveToLastCompany() override {}
    void MoveToSector(const std::string&) override {}
    void MoveToFirstHit() override {}
    void MoveToPreviousHit() override {}
    void MoveToNextHit() override {}
    void MoveToLastHit() override {}
    void Search(const std::string&) override {}
    CHits ReturnHits(const std::string&, bool) override { return {}; }
    std::vector<CCompany> HitsBestFirst() const override { return {}; }
    std::optional<std::vector<std::string>> ListOfSectors() override { return std::nullopt; }
    std::optional<std::vector<std::string>> ListOfStates() override { return std::nullopt; }
};

class CCompanyDb : public ICompanyDB {
public:
    // Picks a number from 1 to n (the company of the day).
    using RandomPick = std::function<int(int n)>;

    // Opens the database at `base` (path without extension). On failure
    // IsDbOk() is false and the error says what went wrong.
    Status Create(const std::filesystem::path& base, int order, ICompanyDbObserver* observer, RandomPick pick);

    // The observer, when it is made after the database (nothing is reported
    // while there is none).
    void SetObserver(ICompanyDbObserver* observer) { m_observer = observer; }

    bool IsNull() const override { return false; }
    bool IsDbOk() const override { return m_store.has_value(); }
    isis::Space* Space() override { return m_store ? &m_store->space() : nullptr; }
    int Order() const override { return m_order; }
    void SetOrder(int tag) override;

    std::string FormatRecord(isis::Mfn mfn) override;
    std::string MapMfnToName(isis::Mfn mfn) override;
    std::string CurrentCompany() override;
    std::string CurrentCompanyName() const override;
    std::string CurrentCompanyMfn() const override;
    std::string CurrentHit() override;
    std::string CurrentSectorName() override;
    std::string CurrentHitName() override;
    isis::Mfn CurrentHitMfn() const override;
    int HitCount() const override { return m_hits.Count(); }
    bool HasSearches() const override { return m_hasSearches; }
    bool HasHits() const override { return m_hasHits; }
    bool LastSearchIgnoredEveryWord() const override { return m_ignoredEveryWord; }
    std::string SectorId(const std::string& sectorName) const override;
    std::map<std::string, int> CompaniesPerSector() override;

    void SetCurrentHit(isis::Mfn mfn) override;
    void MoveToFirstCompany() override { moveByTop('t'); }
    void MoveToPreviousCompany() override { moveByLink('p'); }
    void MoveToNextCompany() override { moveByLink('n'); }
    void MoveToLastCompany() override { moveByTop('b'); }
    void MoveToSector(const std::string& sectorName) override;
    void MoveToFirstHit() override { moveHit(&CHits::MoveToFirst); }
    void MoveToPreviousHit() override { moveHit(&CHits::MoveToPrevious); }
    void MoveToNextHit() override { moveHit(&CHits::MoveToNext); }
    void MoveToLastHit() override { moveHit(&CHits::MoveToLast); }

    void Search(const std::string& query) override;
    CHits ReturnHits(const std::string& query, bool isNaturalLanguage) override;
    std::vector<CCompany> HitsBestFirst() const override { return m_hits.ListOrder(); }
    const CHits& Hits() const { return m_hits; }

    std::optional<std::vector<std::string>> ListOfSectors() override { return namesOf("sec/(998)"); }
    std::optional<std::vector<std::string>> ListOfStates() override { return namesOf("sta/(998)"); }

    CompanyStore* Store() { return m_store ? &*m_store : nullptr; }
    const CIsisSyntax& Syntax() const { return m_syntax; }

private:
    ICompanyDbObserver& observer() { return m_observer ? *m_observer : m_nullObserver; }
    std::string renderCard(isis::Mfn mfn, int shelf, int relevance);
    void moveByTop(char code);
    void moveByLink(char code);
    void moveTo(const std::string& expression);
    void moveHit(void (CHits::*move)());
    CHits rank(const std::string& expression, bool typedKeywords, bool announce);
    std::optional<std::vector<std::string>> namesOf(const std::string& expression);

    std::optional<CompanyStore> m_store;
    ICompanyDbObserver* m_observer = nullptr;
    CCompanyDbObserverNull m_nullObserver;
    CIsisSyntax m_syntax;
    int m_order = kOrderSales;
    std::map<std::string, std::string> m_sectorMap;  // name → code
    std::optional<std::map<std::string, int>> m_companiesPerSector;
    CHits m_hits;
    bool m_hasSearches = false;
    bool m_hasHits = false;
    bool m_ignoredEveryWord = false;
    bool m_companyOfTheDay = false;
};

// "#,##0": a whole number with thousands separated by commas.
std::string ThousandsFormat(long value);

}  // namespace vb::company
