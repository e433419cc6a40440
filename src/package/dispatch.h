// CDispatch: the program's one presentation-package object. It holds at
// most one open package (PackageData) and is the only way the rest of the
// program changes a package: create, open, save, save as, close, delete;
// the target companies with their cursor; the two documents; the label
// type; the package report; per-company letters and the address list.
//
// Ownership: the caller owns the store, the company database, the texts,
// the clock, the date formatter and the event listener, and keeps them
// alive longer than the CDispatch. Events go to one IDispatchEvents and fire
// after the change is complete: Opened only when a package was opened,
// Created after a new package was stored, Terminated after every close.
//
// Failures come back as Status/Result with a message the window shows; a
// failed open leaves no package open, a failed save leaves the stored
// package as it was and the open one changed (IsDirty stays true). Setting
// a document to the text it already has does not mark the package changed,
// so merely viewing a document never asks to save.
//
// Target names: a package of database companies stores each target's name
// beside its MFN. When opened, the company database's name for each MFN is
// compared with the stored one; NameMismatches() lists the targets whose
// company changed (a replaced company database), and no letter or label is
// made for them until the user removes them.
#pragma once

#include "company/company_db.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/result.h"
#include "foundation/text_table.h"
#include "package/company_merge.h"
#include "package/package_data.h"
#include "package/package_store.h"
#include "printing/address_list.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb::package {

class CDispatch;

class IDispatchEvents {
public:
    virtual ~IDispatchEvents() = default;
    // fLetCurrentName: the window has already selected the company (CurrentMfn was set).
    virtual void CompanyChanged(CDispatch& sender, bool letCurrentName) = 0;
    virtual void Created(CDispatch& sender) = 0;
    virtual void SavedAs(CDispatch& sender) = 0;
    virtual void Opened(CDispatch& sender) = 0;
    virtual void Terminated(CDispatch& sender) = 0;
    virtual void AddressListChanged(CDispatch& sender) = 0;
    virtual void FinishedPrinting(CDispatch& sender) = 0;
};

class CDispatchEventsNull : public IDispatchEvents {
public:
    void CompanyChanged(CDispatch&, bool) override {}
    void Created(CDispatch&) override {}
    void SavedAs(CDispatch&) override {}
    void Opened(CDispatch&) override {}
    void Terminated(CDispatch&) override {}
    void AddressListChanged(CDispatch&) override {}
    void FinishedPrinting(CDispatch&) override {}
};

struct DispatchServices {
    PackageStore& store;
    company::ICompanyDB& companies;  // CCompanyDbNull when the edition has none
    const foundation::TextTable& texts;
    const foundation::Clock& clock;
    const foundation::DateFormatter& dates;
};

// A target whose company in the database is no longer the one stored.
struct NameMismatch {
    isis::Mfn mfn = 0;
    std::string storedName;
    std::string databaseName;  // empty when the database has no such company
};

// The companies of a sector or search, best first, made into targets: a
// list with no companies is refused and one longer than
// kMaxTargetCompanies is cut to that length (notice says so).
Result<std::vector<Target>> TargetsFromCompanies(const std::vector<company::CCompany>& companies, std::string* notice);

class CDispatch {
public:
    explicit CDispatch(DispatchServices services);
    void SetEvents(IDispatchEvents* events) { m_events = events ? events : &m_nullEvents; }

    // --- life of a package -------------------------------------------------
    // Stores a new package and opens it; the creation date is today. Refuses
    // a name that is stored already (kPackageExists) unless replaceExisting.
    // When storing fails the package stays open and unsaved, so nothing the
    // user composed is lost, and the error is returned.
    Status CreateDispatch(PackageData data, bool replaceExisting = false);
    // Opens a stored package (any letter case of its name).
    Status OpenDispatch(std::string_view name);
    Status Save();
    // Saves the open package under a new name; the old one stays on disk.
    // An existing package of that name (any letter case) is replaced only
    // when replaceExisting; otherwise the error code is kPackageExists.
    Status SaveAs(std::string_view newName, bool replaceExisting = false);
    void CloseDispatch();
    // Deletes a stored package, closing it first when it is the open one.
    Status DeleteDispatch(std::string_view name);

    // --- state -------------------------------------------------------------
    bool HasValidDispatch() const { return m_open; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }
    const std::string& Name() const { return m_data.name; }
    int DispatchType() const { return m_open ? m_data.kind : kNoPackage; }
    const std::string& CreateDate() const { return m_data.createDate; }
    const std::string& PrintDate() const { return m_data.printDate; }
    int LabelId() const { return m_data.labelId; }
    // Changes the label type (marks the package changed when it differs).
    void SetLabel(int labelId, std::string labelName);
    const std::string& LabelName() const { return m_data.labelName; }
    const CompanyFacts& Facts() const { return m_data.facts; }
    const PackageData& Data() const { return m_data; }

    const std::string& Resume() const { return m_data.resume; }
    const std::string& Cover() const { return m_data.cover; }
    void SetResume(std::string rtf);
    void SetCover(std::string rtf);

    // Printing sets today's print date and marks the package changed.
    void MarkPrinted();
    void NotifyFinishedPrinting() { m_events->FinishedPrinting(*this); }

    // --- target companies --------------------------------------------------
    int NumOfCompanies() const { return static_cast<int>(m_data.targets.size()); }
    const std::vector<Target>& Companies() const { return m_data.targets; }
    bool FindCompany(isis::Mfn mfn) const;
    // Adds a company (before the first when toHead); false when it is a
    // target already or the package is full. With toHead the address list is
    // rebuilt and AddressListChanged fires either way.
    bool AddCompany(const std::string& name, isis::Mfn mfn, bool toHead);
    void RemoveCompanies(const std::vector<isis::Mfn>& mfns);
    isis::Mfn CurrentMfn() const;
    void SetCurrentMfn(isis::Mfn mfn);
    std::string CurrentName() const;
    void MoveToFirstCompany();
    void MoveToPreviousCompany();
    void MoveToNextCompany();
    void MoveToLastCompany();
    const std::vector<NameMismatch>& NameMismatches() const { return m_mismatches; }

    // --- documents for printing and mail ------------------------------------
    // The package report (RTF), rebuilt while the package has unsaved changes.
    Result<std::string> Report();
    // The letter for one target: for database companies the stored letter
    // with that company's data; otherwise the letter as it is.
    Result<std::string> CoverFor(isis::Mfn mfn);
    // The labels of the open package (the sample company when none is open).
    std::unique_ptr<printing::IAddressList> AddressList();

private:
    void reset();
    void fireCompanyChanged(bool letCurrentName) { m_events->CompanyChanged(*this, letCurrentName); }
    company::CompanyStore* companyStore();
    void checkTargetNames();

    DispatchServices m_services;
    CDispatchEventsNull m_nullEvents;
    IDispatchEvents* m_events = &m_nullEvents;
    PackageData m_data;
    bool m_open = false;
    bool m_dirty = false;
    std::size_t m_cursor = 0;  // index into m_data.targets
    std::vector<NameMismatch> m_mismatches;
    std::optional<std::string> m_report;
};

}  // namespace vb::package
