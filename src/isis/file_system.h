// The file interface the record store works through. Master files, inverted
// files (reading, writing and building), the crash-safe rewrite and the
// scratch databases never touch the operating system directly: they ask a
// FileSystem for Files. The real implementation (FileSystem::real()) uses
// POSIX calls; FaultInjectingFileSystem wraps another one and fails from a
// chosen operation on, so tests can stop a save at every step and check what
// is left on disk.
//
// A File is owned by whoever opened it and is closed when destroyed.
//
// Locks: tryLock() takes one of two one-byte ranges of a lock file, never
// waiting. Each call is a holder of its own, so two holders in one process
// exclude each other just as two processes do (open-file-description locks
// on Linux). store_commit.h builds the store locking on top of this.
#pragma once

#include "foundation/result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb::isis {

class File {
public:
    virtual ~File() = default;
    // Reads exactly `size` bytes at `offset`; fails when the file is shorter.
    virtual Status read(std::uint64_t offset, std::size_t size, char* out) = 0;
    virtual Status write(std::uint64_t offset, std::string_view bytes) = 0;
    virtual Result<std::uint64_t> size() = 0;
    virtual Status truncate(std::uint64_t size) = 0;
    // Forces written data to the storage device.
    virtual Status sync() = 0;
    // Tells files apart: equal to FileSystem::identity() of the path while
    // the path still names this file (not after a rename replaced it).
    virtual std::string identity() = 0;
};

// A held lock; released when destroyed.
class FileLock {
public:
    virtual ~FileLock() = default;
};

enum class LockRange {
    Writer,  // held exclusively for a whole change of a store
    Commit,  // held exclusively while files are renamed, shared while a reader opens them
};

enum class LockKind { Shared, Exclusive };

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file
    Create,     // new empty file, replacing any file of that name
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual Result<std::unique_ptr<File>> open(const std::filesystem::path& path, OpenMode mode) = 0;
    // Replaces `to` atomically when it exists.
    virtual Status rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual Status remove(const std::filesystem::path& path) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
    // Makes renames and creations inside a folder durable.
    virtual Status syncFolder(const std::filesystem::path& folder) = 0;
    virtual std::vector<std::filesystem::path> list(const std::filesystem::path& folder) = 0;
    // Empty when nothing is at `path`.
    virtual std::string identity(const std::filesystem::path& path) = 0;
    // Takes a range of the lock file `path`, creating the file when missing.
    // A null lock when another holder has a conflicting lock on the range.
    virtual Result<std::unique_ptr<FileLock>> tryLock(const std::filesystem::path& path, LockRange range,
                                                      LockKind kind) = 0;

    // The operating system's files.
    static FileSystem& real();
};

// Files held in memory, for tests and fuzzing; paths are plain keys.
class MemoryFileSystem : public FileSystem {
public:
    Result<std::unique_ptr<File>> open(const std::filesystem::path& path, OpenMode mode) override;
    Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    Status remove(const std::filesystem::path& path) override;
    bool exists(const std::filesystem::path& path) override { return m_files.contains(path.string()); }
    Status syncFolder(const std::filesystem::path&) override { return {}; }
    std::vector<std::filesystem::path> list(const std::filesystem::path& folder) override;
    std::string identity(const std::filesystem::path& path) override;
    Result<std::unique_ptr<FileLock>> tryLock(const std::filesystem::path& path, LockRange range,
                                              LockKind kind) override;

    // The content of a file (created when missing).
    std::string& contents(const std::filesystem::path& path);

private:
    struct LockCounts {
        int shared = 0;
        bool exclusive = false;
    };
    class MemoryLock;

    std::map<std::string, std::shared_ptr<std::string>> m_files;
    std::map<std::pair<std::string, LockRange>, LockCounts> m_locks;
};

// Passes every call to another FileSystem until `failAfter` mutating
// operations (write, truncate, sync, rename, remove, create) have succeeded;
// from then on every mutating operation fails as if the machine had stopped.
// Reads keep working so the failing code can still clean up what it can.
class FaultInjectingFileSystem : public FileSystem {
public:
    explicit FaultInjectingFileSystem(FileSystem& target, int failAfter = -1)
        : m_target(target), m_budget(failAfter) {}

    // -1: never fail.
    void failAfter(int operations) { m_budget = operations; }
    // Mutating operations that succeeded so far.
    int operations() const { return m_operations; }
    bool failed() const { return m_failed; }

    Result<std::unique_ptr<File>> open(const std::filesystem::path& path, OpenMode mode) override;
    Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    Status remove(const std::filesystem::path& path) override;
    bool exists(const std::filesystem::path& path) override { return m_target.exists(path); }
    Status syncFolder(const std::filesystem::path& folder) override;
    std::vector<std::filesystem::path> list(const std::filesystem::path& folder) override {
        return m_target.list(folder);
    }
    std::string identity(const std::filesystem::path& path) override { return m_target.identity(path); }
    // Locks change no data: they pass through and are not counted.
    Result<std::unique_ptr<FileLock>> tryLock(const std::filesystem::path& path, LockRange range,
                                              LockKind kind) override {
        return m_target.tryLock(path, range, kind);
    }

    // Counts one mutating operation; false when it must fail.
    bool allow();

private:
    FileSystem& m_target;
    int m_budget;
    int m_operations = 0;
    bool m_failed = false;
};

}  // namespace vb::isis
