#include "isis/format_master_database.h"

#include "isis/inverted_file.h"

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

Result<Mfn> MasterFormatDatabase::firstPosting(std::string_view key) {
    if (!m_invertedFile) return Result<Mfn>::failure(kNoInvertedFile);
    auto postings = m_invertedFile->postings(indexKey(key, m_invertedFile->keyFolding()));
    if (!postings.ok()) return postings.error();
    return postings->empty() ? Mfn{0} : postings->front().mfn;
}

Result<int> MasterFormatDatabase::postingCount(std::string_view key) {
    if (!m_invertedFile) return Result<int>::failure(kNoInvertedFile);
    auto postings = m_invertedFile->postings(indexKey(key, m_invertedFile->keyFolding()));
    if (!postings.ok()) return postings.error();
    return static_cast<int>(postings->size());
}

}  // namespace vb::isis::format
