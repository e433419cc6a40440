#include "isis/database_rewrite.h"

#include "isis/master_dump.h"
#include "isis/store_commit.h"

namespace vb::isis {

Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const std::vector<Record>& records,
                       MasterOptions options) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.status();
    if (Status recovered = recoverFileSet(fs, base, masterFileSet()); !recovered) return recovered;
    Status built = [&]() -> Status {
        std::filesystem::path staged = base;
        staged += "~new";
        auto file = MasterFile::create(fs, staged, options);
        if (!file) return file.status();
        if (Status written = writeRecords(**file, records); !written) return written;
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
