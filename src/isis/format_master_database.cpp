#include "isis/format_master_database.h"

namespace vb::isis::format {
namespace {

constexpr const char* kNoInvertedFile = "No inverted file is open for this database.";

}  // namespace

Result<std::optional<Record>> MasterFormatDatabase::readRecord(Mfn mfn) {
    if (mfn < 1 || mfn >= m_masterFile.nextMfn()) return std::optional<Record>();
    auto record = m_masterFile.read(mfn);
    if (!record.ok()) return record.error();
    if (record->status() == RecordStatus::Absent) return std::optional<Record>();
    return std::optional<Record>(std::move(*record));
}

Result<Mfn> MasterFormatDatabase::firstPosting(std::string_view) { return Result<Mfn>::failure(kNoInvertedFile); }

Result<int> MasterFormatDatabase::postingCount(std::string_view) { return Result<int>::failure(kNoInvertedFile); }

}  // namespace vb::isis::format
