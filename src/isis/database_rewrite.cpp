#include "isis/database_rewrite.h"

#include "isis/master_file.h"
#include "isis/store_commit.h"

namespace vb::isis {

Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const std::vector<Record>& records,
                       MasterOptions options) {
    auto next = records.begin();
    return rewriteDatabase(
        fs, base,
        [&]() -> Result<std::optional<Record>> {
            if (next == records.end()) return std::optional<Record>();
            return std::optional<Record>(*next++);
        },
        options);
}

Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const RecordSource& next,
                       MasterOptions options) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.status();
    if (Status recovered = recoverFileSet(fs, base, masterFileSet()); !recovered) return recovered;
    Status built = [&]() -> Status {
        std::filesystem::path staged = base;
        staged += "~new";
        auto file = MasterFile::create(fs, staged, options);
        if (!file) return file.status();
        for (;;) {
            auto record = next();
            if (!record) return record.error();
            if (!*record) break;
            if ((*record)->status() == RecordStatus::Absent) continue;
            if (Status written = (*file)->write(**record); !written) return written;
        }
        if (Status synced = (*file)->sync(); !synced) return synced;
        return (*file)->close();
    }();
    if (!built) {
        (void)recoverFileSet(fs, base, masterFileSet());  // frees the space the new files took
        return built;
    }
    return commitFileSet(fs, base, masterFileSet());
}

}  // namespace vb::isis
