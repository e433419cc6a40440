#include "isis/database_rewrite.h"

#include "isis/master_dump.h"
#include "isis/store_commit.h"

namespace vb::isis {

Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const std::vector<Record>& records,
                       MasterOptions options) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.status();
    if (Status recovered = recoverFileSet(fs, base, masterFileSet()); !recovered) return recovered;
    {
        std::filesystem::path staged = base;
        staged += "~new";
        auto file = MasterFile::create(fs, staged, options);
        if (!file) return file.status();
        if (Status written = writeRecords(**file, records); !written) return written;
        if (Status synced = (*file)->sync(); !synced) return synced;
        if (Status closed = (*file)->close(); !closed) return closed;
    }
    return commitFileSet(fs, base, masterFileSet());
}

}  // namespace vb::isis
