#include "career/personal_info.h"

#include "career/career_record.h"

namespace vb::career {

CPersonalInfo::CPersonalInfo(std::unique_ptr<CareerStore> store, int recordType)
    : m_store(std::move(store)), m_recordType(recordType), m_shelves(kShelfCount, isis::Record(1)) {
    m_shelves[1] = isis::Record();
}

Result<std::unique_ptr<CPersonalInfo>> CPersonalInfo::Create(std::unique_ptr<CareerStore> store, int recordType) {
    std::unique_ptr<CPersonalInfo> info(new CPersonalInfo(std::move(store), recordType));
    auto loaded = info->m_store->Load();
    if (!loaded) return loaded.error();
    const bool newFile = !loaded->has_value();
    if (!newFile) info->m_shelves[0] = std::move(**loaded);
    info->m_shelves[0].setMfn(1);
    info->m_isEmpty = newFile || IsEmptyRecord(info->m_shelves[0]);

    const bool needsIdentifier = info->m_shelves[0].occurrenceCount(tags::kGuid) == 0;
    if (needsIdentifier) info->m_shelves[0].add(tags::kGuid, NewGuidText());
    if (newFile || needsIdentifier) {
        if (auto saved = info->m_store->Save(info->m_shelves[0]); !saved) return saved.error();
    }
    return info;
}

int CPersonalInfo::JobSearchSituation() const { return career::JobSearchSituation(m_shelves[0]); }
std::string CPersonalInfo::Name() const { return FirstOccurrence(m_shelves[0], tags::kName); }
std::string CPersonalInfo::EMAIL() const { return FirstOccurrence(m_shelves[0], tags::kEmail); }

std::string CPersonalInfo::getRawData() const {
    std::string dump;
    for (const auto& field : m_shelves[0].fields()) {
        const auto tag = std::to_string(field.tag);
        dump += "<" + tag + ">" + field.value + "</" + tag + ">\r\n";
    }
    return dump;
}

Status CPersonalInfo::Reload() {
    auto loaded = m_store->Load();
    if (!loaded) return loaded.error();
    m_shelves[0] = loaded->value_or(isis::Record(1));
    m_shelves[0].setMfn(1);
    return {};
}

Status CPersonalInfo::Save() { return m_store->Save(m_shelves[0]); }

void CPersonalInfo::WizardFinished(bool saved) {
    if (!saved) return;
    m_isEmpty = IsEmptyRecord(m_shelves[0]);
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
    auto stored = m_store->Load();
    if (!stored) return stored.error();
    auto report = m_reportBuilder(stored->value_or(isis::Record(1)));
    if (!report) return report;
    m_report = std::move(*report);
    m_reportStale = false;
    return m_report;
}

void CPersonalInfo::OnPersonalInfoChanged(std::function<void(CPersonalInfo&)> listener) {
    m_listeners.push_back(std::move(listener));
}

CPersonalInfoComposite::CPersonalInfoComposite(const StoreFactory& makeStore) {
    for (int type : kRecordTypes) {
        auto store = makeStore(type);
        if (!store) {
            m_openErrors.push_back(store.error());
            continue;
        }
        auto info = CPersonalInfo::Create(std::move(*store), type);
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
