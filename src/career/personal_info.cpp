#include "career/personal_info.h"

#include "career/career_record.h"
#include "isis/master_file.h"
#include "isis/store_commit.h"

#include <system_error>

namespace vb::career {
namespace {

// The language folder of the edition (text 20007 without its "./").
constexpr std::string_view kLanguageFolder = "i18n/us";
constexpr int kFolderErrorText = 7006;

}  // namespace

std::filesystem::path CPersonalInfo::Folder(int recordType) {
    return std::filesystem::path(kLanguageFolder) / std::to_string(recordType);
}

std::filesystem::path CPersonalInfo::MasterFileName(int recordType) { return Folder(recordType) / std::to_string(recordType); }

CPersonalInfo::CPersonalInfo(isis::Space space, int recordType) : m_space(std::move(space)), m_recordType(recordType) {}

Result<std::unique_ptr<CPersonalInfo>> CPersonalInfo::Create(isis::IsisApplication& app, int recordType) {
    const auto name = MasterFileName(recordType);
    auto mst = app.resolve(name);
    mst += ".mst";
    // Decided and done under the store lock: a record another program has
    // just created must not be replaced by an empty one.
    auto writer = isis::StoreWriteLock::acquire(app.fileSystem(), app.resolve(name));
    const bool newFile = writer && !app.fileSystem().exists(mst);
    auto space = !writer ? Result<isis::Space>(writer.error()) : newFile ? app.createSpace(name) : app.openSpace(name);
    std::string readOnlyReason;
    if (!space && !newFile && app.fileSystem().exists(mst)) {
        // A record that cannot be written (a read-only folder, a mounted
        // backup) is still shown; only saving is refused, saying why.
        readOnlyReason = space.message();
        space = app.openSpace(name, {.readOnly = true});
        if (!space) return Error{readOnlyReason};
    }
    if (!space) return space.error();

    std::unique_ptr<CPersonalInfo> info(new CPersonalInfo(std::move(*space), recordType));
    info->m_readOnlyReason = std::move(readOnlyReason);
    isis::Space& shelves = info->m_space;
    shelves.setShelfCount(kShelfCount);
    for (int shelf = 0; shelf < kShelfCount; ++shelf)
        if (auto sized = shelves.setShelfSize(shelf, kShelfSize); !sized) return sized.error();
    if (auto read = info->readShelf0(); !read) return read.error();
    if (auto dummy = shelves.dummy(1); !dummy) return dummy.error();
    info->m_isEmpty = IsEmptyRecord(shelves.record(0));

    if (shelves.occurrenceCount(0, tags::kGuid) == 0 && !info->IsReadOnly()) {
        isis::Record record = shelves.record(0);
        record.add(tags::kGuid, NewGuidText());
        if (auto put = shelves.put(0, std::move(record)); !put) return put.error();
        if (auto written = app.logged(shelves.write(0)); !written) return written.error();
    }
    return info;
}

std::string CPersonalInfo::ReadOnlyMessage() const {
    return IsReadOnly() ? "The career information can be read but not saved: " + m_readOnlyReason : std::string();
}

Status CPersonalInfo::readShelf0() {
    // A master file without record 1 (new, or emptied) gives an empty record 1.
    if (m_space.recordCount() < kRecordMfn) return m_space.put(0, isis::Record(kRecordMfn));
    return m_space.read(0, kRecordMfn);
}

int CPersonalInfo::JobSearchSituation() const { return career::JobSearchSituation(m_space.record(0)); }
std::string CPersonalInfo::Name() const { return FirstOccurrence(m_space.record(0), tags::kName); }
std::string CPersonalInfo::EMAIL() const { return FirstOccurrence(m_space.record(0), tags::kEmail); }
std::string CPersonalInfo::getRawData() const { return m_space.dump(0); }

Status CPersonalInfo::Reload() {
    if (Status current = m_space.reopenIfReplaced(); !current) return current;
    return readShelf0();
}

Status CPersonalInfo::Save() {
    if (IsReadOnly()) return Status::failure(ReadOnlyMessage());
    isis::Record record = m_space.record(0);
    record.setMfn(kRecordMfn);
    record.setStatus(isis::RecordStatus::Active);
    return m_space.rewrite({std::move(record)});
}

void CPersonalInfo::WizardFinished(bool saved) {
    if (!saved) return;
    m_isEmpty = IsEmptyRecord(m_space.record(0));
    m_reportStale = true;
    for (const auto& listener : m_listeners) listener(*this);
}

void CPersonalInfo::SetReportBuilder(ReportBuilder builder) {
    m_reportBuilder = std::move(builder);
    m_reportStale = true;
}

Result<std::string> CPersonalInfo::Report() {
    if (!m_reportStale) return m_report;
    if (!m_reportBuilder) return Result<std::string>::failure("The career report cannot be built in this program.");
    isis::Record stored(kRecordMfn);
    if (m_space.recordCount() >= kRecordMfn) {
        auto read = m_space.masterFile().read(kRecordMfn);
        if (!read) return read.error();
        stored = std::move(*read);
    }
    auto report = m_reportBuilder(stored);
    if (!report) return report;
    m_report = std::move(*report);
    m_reportStale = false;
    return m_report;
}

void CPersonalInfo::OnPersonalInfoChanged(std::function<void(CPersonalInfo&)> listener) {
    m_listeners.push_back(std::move(listener));
}

CPersonalInfoComposite::CPersonalInfoComposite(isis::IsisApplication& app, const foundation::TextTable& texts) {
    for (int type : kRecordTypes) {
        std::error_code error;
        const auto folder = app.resolve(CPersonalInfo::Folder(type));
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder, error)) {
            m_openErrors.push_back(Error{foundation::FormatText(texts.Text(kFolderErrorText), {folder.string()})});
            continue;
        }
        auto info = CPersonalInfo::Create(app, type);
        if (!info) {
            m_openErrors.push_back(info.error());
            continue;
        }
        (*info)->OnPersonalInfoChanged([this](CPersonalInfo& changed) {
            if (changed.RecordType() != m_active) return;
            for (const auto& listener : m_listeners) listener(*this);
        });
        m_records.emplace(type, std::move(*info));
    }
    m_active = 0;
}

void CPersonalInfoComposite::SetActive(int recordType) {
    if (m_records.contains(recordType)) m_active = recordType;
}

CPersonalInfo* CPersonalInfoComposite::ActiveRecord() {
    const auto it = m_records.find(m_active);
    return it == m_records.end() ? nullptr : it->second.get();
}

bool CPersonalInfoComposite::IsEmpty() {
    auto* active = ActiveRecord();
    return !active || active->IsEmpty();
}

int CPersonalInfoComposite::JobSearchSituation() {
    auto* active = ActiveRecord();
    return active ? active->JobSearchSituation() : career::JobSearchSituation(isis::Record());
}

std::string CPersonalInfoComposite::Name() {
    auto* active = ActiveRecord();
    return active ? active->Name() : std::string();
}

std::string CPersonalInfoComposite::EMAIL() {
    auto* active = ActiveRecord();
    return active ? active->EMAIL() : std::string();
}

std::string CPersonalInfoComposite::getRawData() {
    auto* active = ActiveRecord();
    return active ? active->getRawData() : std::string();
}

Result<std::string> CPersonalInfoComposite::Report() {
    auto* active = ActiveRecord();
    if (!active) return Result<std::string>::failure("The career information could not be opened.");
    return active->Report();
}

void CPersonalInfoComposite::OnPersonalInfoChanged(std::function<void(CPersonalInfoComposite&)> listener) {
    m_listeners.push_back(std::move(listener));
}

}  // namespace vb::career
