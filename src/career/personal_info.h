// CPersonalInfo owns one career record while the program runs: its master
// file (the language folder, the record type, "/", the record type again:
// i18n/us/0/0 under the data root) open in a Space with two shelves of
// 32,767 bytes. Shelf 0 holds the record as read from MFN 1 and is edited
// in place by the wizard; shelf 1 is the résumé-content picker's selection
// and the prepared copy. It also keeps the emptiness flag and the cached
// report. CPersonalInfoComposite is what the rest of the program holds: one
// CPersonalInfo per record type, forwarding to the active one.
#pragma once

#include "foundation/result.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"
#include "isis/record.h"
#include "isis/space.h"

#include <filesystem>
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
    static constexpr int kShelfSize = 32767;
    static constexpr isis::Mfn kRecordMfn = 1;

    // The career folder of a record type (relative to the application
    // folder) and its master file.
    static std::filesystem::path Folder(int recordType);
    static std::filesystem::path MasterFileName(int recordType);

    // Opens the record: a missing master file is created; a record without
    // an identifier (tag 9000) gets one, written at once. A master file that
    // exists but cannot be read is an error and is left as it is.
    static Result<std::unique_ptr<CPersonalInfo>> Create(isis::IsisApplication& app, int recordType = 0);

    int RecordType() const { return m_recordType; }
    isis::Space& Space() { return m_space; }
    const isis::Space& Space() const { return m_space; }

    bool IsEmpty() const { return m_isEmpty; }
    int JobSearchSituation() const;
    std::string Name() const;
    std::string EMAIL() const;
    // The dump of shelf 0.
    std::string getRawData() const;

    // Reads MFN 1 into shelf 0 again (the wizard starts from the file).
    Status Reload();
    // Makes shelf 0 the whole stored record (MFN 1), crash-safely: a failure
    // at any point leaves the old record or the new one on disk.
    Status Save();
    // A record that could only be opened for reading (a read-only folder, a
    // store locked by another program) is shown, and Save() fails with
    // ReadOnlyMessage(), which says why; empty when the record is writable.
    bool IsReadOnly() const { return !m_readOnlyReason.empty(); }
    std::string ReadOnlyMessage() const;
    // The wizard ended; when it saved, the emptiness flag is recomputed, the
    // report goes stale and listeners hear of the change.
    void WizardFinished(bool saved);

    // The career report, rebuilt from the stored record only when stale.
    Result<std::string> Report();
    void SetReportBuilder(ReportBuilder builder);
    bool IsReportStale() const { return m_reportStale; }

    // Called with this object whenever a saved wizard run changed the record.
    void OnPersonalInfoChanged(std::function<void(CPersonalInfo&)> listener);

private:
    CPersonalInfo(isis::Space space, int recordType);
    Status readShelf0();

    isis::Space m_space;
    int m_recordType;
    std::string m_readOnlyReason;
    bool m_isEmpty = true;
    std::string m_report;
    bool m_reportStale = true;
    ReportBuilder m_reportBuilder;
    std::vector<std::function<void(CPersonalInfo&)>> m_listeners;
};

// One record per type, forwarding to the active one (type 0).
class CPersonalInfoComposite {
public:
    // For each record type: makes sure its folder exists and opens its
    // record. A type that cannot be opened is skipped; its error (text 7006
    // for a folder that cannot be made) is kept for the caller to show.
    CPersonalInfoComposite(isis::IsisApplication& app, const foundation::TextTable& texts);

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
