// CPersonalInfo owns one career record while the program runs: the copy
// the wizard edits (shelf 0), a second record for the résumé-content picker
// and the prepared copy (shelf 1), the emptiness flag and the cached report.
// CPersonalInfoComposite is what the rest of the program holds: one
// CPersonalInfo per record type, forwarding to the active one.
#pragma once

#include "career/career_store.h"
#include "foundation/result.h"
#include "isis/record.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vb::career {

// Builds the career report (RTF bytes) from the stored record.
using ReportBuilder = std::function<Result<std::string>(const isis::Record& stored)>;

class CPersonalInfo {
public:
    static constexpr int kShelfCount = 2;

    // Opens the record: a missing master file is created; a record without
    // an identifier (tag 9000) gets one and is written at once.
    static Result<std::unique_ptr<CPersonalInfo>> Create(std::unique_ptr<CareerStore> store, int recordType = 0);

    int RecordType() const { return m_recordType; }
    // Shelf 0: the career record as read (edited in place by the wizard);
    // shelf 1: the picker's selection and the prepared copy.
    isis::Record& Shelf(int shelf) { return m_shelves.at(shelf); }
    const isis::Record& Shelf(int shelf) const { return m_shelves.at(shelf); }

    bool IsEmpty() const { return m_isEmpty; }
    int JobSearchSituation() const;
    std::string Name() const;
    std::string EMAIL() const;
    // The dump of shelf 0: one "<tag>value</tag>" line per occurrence, CR LF ended.
    std::string getRawData() const;

    // Reads MFN 1 into shelf 0 again (the wizard starts from the file).
    Status Reload();
    // Writes shelf 0 as the whole stored record.
    Status Save();
    // The wizard ended; when it saved, the emptiness flag is recomputed, the
    // report goes stale and listeners hear of the change.
    void WizardFinished(bool saved);

    // The career report, rebuilt only when stale.
    Result<std::string> Report();
    void SetReportBuilder(ReportBuilder builder);
    bool IsReportStale() const { return m_reportStale; }

    // Called with this object whenever a saved wizard run changed the record.
    void OnPersonalInfoChanged(std::function<void(CPersonalInfo&)> listener);

private:
    CPersonalInfo(std::unique_ptr<CareerStore> store, int recordType);

    std::unique_ptr<CareerStore> m_store;
    int m_recordType;
    std::vector<isis::Record> m_shelves;
    bool m_isEmpty = true;
    std::string m_report;
    bool m_reportStale = true;
    ReportBuilder m_reportBuilder;
    std::vector<std::function<void(CPersonalInfo&)>> m_listeners;
};

// One record per type, forwarding to the active one (type 0).
class CPersonalInfoComposite {
public:
    // Opens the record of each type; a type that cannot be opened is
    // skipped and its error kept for the caller to show.
    using StoreFactory = std::function<Result<std::unique_ptr<CareerStore>>(int recordType)>;
    explicit CPersonalInfoComposite(const StoreFactory& makeStore);

    const std::vector<Error>& OpenErrors() const { return m_openErrors; }

    int Active() const { return m_active; }
    // A type that is not open changes nothing.
    void SetActive(int recordType);
    // The active record; null when none could be opened.
    CPersonalInfo* ActiveRecord();

    bool IsEmpty();
    int JobSearchSituation();
    std::string Name();
    std::string EMAIL();
    std::string getRawData();
    Result<std::string> Report();

    // Called with the composite whenever the active record changed.
    void OnPersonalInfoChanged(std::function<void(CPersonalInfoComposite&)> listener);

private:
    static constexpr int kRecordTypes[] = {0};

    std::map<int, std::unique_ptr<CPersonalInfo>> m_records;
    int m_active = 0;
    std::vector<Error> m_openErrors;
    std::vector<std::function<void(CPersonalInfoComposite&)>> m_listeners;
};

}  // namespace vb::career
