#include "isis/database_rewrite.h"

#include "isis/master_dump.h"

namespace vb::isis {

namespace {

std::filesystem::path sibling(const std::filesystem::path& base, const char* suffix) {
    std::filesystem::path path = base;
    path += suffix;
    return path;
}

std::filesystem::path folderOf(const std::filesystem::path& base) {
    return base.has_parent_path() ? base.parent_path() : std::filesystem::path(".");
}

const char* const kExtensions[] = {".mst", ".xrf"};

Status renameNewFiles(FileSystem& fs, const std::filesystem::path& base) {
    for (const char* extension : kExtensions) {
        std::filesystem::path from = sibling(base, (std::string("~new") + extension).c_str());
        if (!fs.exists(from)) continue;  // renamed before an interruption
        if (Status renamed = fs.rename(from, sibling(base, extension)); !renamed) return renamed;
    }
    return fs.syncFolder(folderOf(base));
}

}  // namespace

Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const std::vector<Record>& records,
                       MasterOptions options) {
    if (Status recovered = recoverRewrite(fs, base); !recovered) return recovered;
    {
        auto file = MasterFile::create(fs, sibling(base, "~new"), options);
        if (!file) return file.status();
        if (Status written = writeRecords(**file, records); !written) return written;
        if (Status synced = (*file)->sync(); !synced) return synced;
        if (Status closed = (*file)->close(); !closed) return closed;
    }
    {
        auto marker = fs.open(sibling(base, "~commit"), OpenMode::Create);
        if (!marker) return marker.status();
        if (Status synced = (*marker)->sync(); !synced) return synced;
    }
    if (Status synced = fs.syncFolder(folderOf(base)); !synced) return synced;
    if (Status renamed = renameNewFiles(fs, base); !renamed) return renamed;
    if (Status removed = fs.remove(sibling(base, "~commit")); !removed) return removed;
    return fs.syncFolder(folderOf(base));
}

Status recoverRewrite(FileSystem& fs, const std::filesystem::path& base) {
    const std::filesystem::path marker = sibling(base, "~commit");
    if (fs.exists(marker)) {
        if (Status renamed = renameNewFiles(fs, base); !renamed) return renamed;
        if (Status removed = fs.remove(marker); !removed) return removed;
        return fs.syncFolder(folderOf(base));
    }
    for (const char* extension : kExtensions) {
        std::filesystem::path leftover = sibling(base, (std::string("~new") + extension).c_str());
        if (fs.exists(leftover))
            if (Status removed = fs.remove(leftover); !removed) return removed;
    }
    return {};
}

}  // namespace vb::isis
