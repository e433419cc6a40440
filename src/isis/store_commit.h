// How every store of the program is changed without losing an update: one
// writer at a time, new files committed in one step, interrupted changes
// finished or undone by the next user. A store is the set of files beside
// one base path NAME: the master file (NAME.mst/.xrf), the inverted file
// (NAME.cnt … NAME.ifp) and any other file set a store adds. The career
// records, package, label, tip and company databases all follow these rules;
// a new store adopts them by describing its files as a FileSet.
//
// Files beside NAME:
//   NAME~lock          lock file; byte 0 is the writer lock, byte 1 the commit lock
//   NAME~new.EXT       a file set's new files while they are written
//   NAME<marker>       present once the new files are complete and flushed:
//                      the commit point (e.g. NAME~commit for the master file)
//
// A writer:
//   1. takes the writer lock, StoreWriteLock::acquire(fs, base), for the whole
//      change. A second writer — another process, or another thread — waits
//      up to a few seconds and then fails saying the store is in use. The lock
//      is re-entrant within a thread, so a change made of several steps (a
//      rewrite, then the index) holds it across all of them;
//   2. recovers each file set it will touch (recoverFileSet, and
//      removeScratchFiles before it makes scratch files of its own);
//   3. writes and flushes the new files under stagedPath(base, set, EXT);
//   4. commits them with commitFileSet(): it checks that every new file is
//      still there (a writer whose files vanished fails loudly), creates and
//      flushes the marker, renames the new files over the live ones under the
//      exclusive commit lock, and removes the marker.
// A reader enters a StoreReadGuard before opening the live files and leaves it
// once they are open. When no writer holds the store the guard finishes a
// committed change or discards an uncommitted one; when a writer holds it the
// guard leaves the writer's files alone and only waits out a running rename
// step (shared commit lock), so the files opened are all old or all new.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb::isis {

// The files one commit replaces together.
struct FileSet {
    std::vector<std::string> extensions;  // ".mst", ".xrf", …
    std::string marker;                   // suffix of the commit marker, "~commit"
    // Suffixes of scratch files a killed writer may have left ("~run" matches
    // NAME~run0.tmp, NAME~run1.tmp …); recovery removes them.
    std::vector<std::string> scratchPrefixes;
};

const FileSet& masterFileSet();
const FileSet& invertedFileSet();

std::filesystem::path storeLockPath(const std::filesystem::path& base);
std::filesystem::path stagedPath(const std::filesystem::path& base, const std::string& extension);
std::filesystem::path markerPath(const std::filesystem::path& base, const FileSet& set);

constexpr std::chrono::milliseconds kStoreLockWait{5000};

// The writer lock of one store, held until the object dies.
class StoreWriteLock {
public:
    // Waits up to `wait` for other writers to finish.
    static Result<StoreWriteLock> acquire(FileSystem& fs, const std::filesystem::path& base,
                                          std::chrono::milliseconds wait = kStoreLockWait);
    // Without waiting: no lock (and no error) when another writer holds it.
    static Result<std::optional<StoreWriteLock>> tryAcquire(FileSystem& fs, const std::filesystem::path& base);
    // Whether the calling thread holds the store's writer lock.
    static bool heldByThisThread(FileSystem& fs, const std::filesystem::path& base);

    StoreWriteLock(StoreWriteLock&&) noexcept;
    StoreWriteLock& operator=(StoreWriteLock&&) noexcept;
    ~StoreWriteLock();

private:
    explicit StoreWriteLock(std::string key);
    std::string m_key;  // empty once moved from
};

// Finishes a committed change of the set or discards an uncommitted one.
// The caller holds the writer lock.
Status recoverFileSet(FileSystem& fs, const std::filesystem::path& base, const FileSet& set);

// Removes the scratch files a killed writer of the set left behind. The
// caller holds the writer lock and has not yet made scratch files of its own.
Status removeScratchFiles(FileSystem& fs, const std::filesystem::path& base, const FileSet& set);

// Replaces the set's live files with the staged ones in one step. Takes the
// writer lock itself when the caller does not hold it.
Status commitFileSet(FileSystem& fs, const std::filesystem::path& base, const FileSet& set);

// Held by a reader while it opens a store's files.
class StoreReadGuard {
public:
    static Result<StoreReadGuard> enter(FileSystem& fs, const std::filesystem::path& base, const FileSet& set,
                                        std::chrono::milliseconds wait = kStoreLockWait);

    StoreReadGuard(StoreReadGuard&&) noexcept;
    StoreReadGuard& operator=(StoreReadGuard&&) noexcept;
    ~StoreReadGuard();

private:
    StoreReadGuard() = default;
    std::unique_ptr<StoreWriteLock> m_writer;
    std::unique_ptr<FileLock> m_commit;
};

}  // namespace vb::isis
