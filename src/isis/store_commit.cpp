#include "isis/store_commit.h"

#include <map>
#include <mutex>
#include <thread>

namespace vb::isis {

namespace {

std::filesystem::path withSuffix(const std::filesystem::path& base, const std::string& suffix) {
    std::filesystem::path path = base;
    path += suffix;
    return path;
}

std::filesystem::path folderOf(const std::filesystem::path& base) {
    return base.has_parent_path() ? base.parent_path() : std::filesystem::path(".");
}

std::string storeName(const std::filesystem::path& base) { return base.filename().string(); }

constexpr std::chrono::milliseconds kPollInterval{10};

// Writer locks held by this process: who holds each and how often, so a
// thread can take its own lock again and other threads wait for it.
struct HeldLock {
    std::thread::id owner;
    int depth = 0;
    std::unique_ptr<FileLock> lock;
};

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, HeldLock>& registry() {
    static std::map<std::string, HeldLock> locks;
    return locks;
}

std::string registryKey(FileSystem& fs, const std::filesystem::path& base) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(base, error);
    if (error) absolute = base;
    return std::to_string(reinterpret_cast<std::uintptr_t>(&fs)) + "|" + absolute.lexically_normal().string();
}

Result<std::unique_ptr<FileLock>> waitForLock(FileSystem& fs, const std::filesystem::path& base, LockRange range,
                                              LockKind kind, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto lock = fs.tryLock(storeLockPath(base), range, kind);
        if (!lock || *lock) return lock;
        if (std::chrono::steady_clock::now() >= deadline)
            return Error{storeName(base) + " is being saved by another program; try again in a moment."};
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool hasScratchFiles(FileSystem& fs, const std::filesystem::path& base, const FileSet& set,
                     std::vector<std::filesystem::path>* found = nullptr) {
    if (set.scratchPrefixes.empty()) return false;
    bool any = false;
    for (const auto& entry : fs.list(folderOf(base))) {
        const std::string name = entry.filename().string();
        for (const std::string& prefix : set.scratchPrefixes) {
            if (!name.starts_with(storeName(base) + prefix)) continue;
            any = true;
            if (found) found->push_back(entry);
        }
    }
    return any;
}

bool needsRecovery(FileSystem& fs, const std::filesystem::path& base, const FileSet& set) {
    if (fs.exists(markerPath(base, set))) return true;
    for (const std::string& extension : set.extensions)
        if (fs.exists(stagedPath(base, extension))) return true;
    return hasScratchFiles(fs, base, set);
}

}  // namespace

const FileSet& masterFileSet() {
    static const FileSet set{{".mst", ".xrf"}, "~commit", {}};
    return set;
}

const FileSet& invertedFileSet() {
    // ".cnt.tmp" …: the names an earlier version wrote its new files under.
    static const FileSet set{{".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp"},
                             "~commit-index",
                             {"~run", ".cnt.tmp", ".n01.tmp", ".n02.tmp", ".l01.tmp", ".l02.tmp", ".ifp.tmp"}};
    return set;
}

std::filesystem::path storeLockPath(const std::filesystem::path& base) { return withSuffix(base, "~lock"); }

std::filesystem::path stagedPath(const std::filesystem::path& base, const std::string& extension) {
    return withSuffix(base, "~new" + extension);
}

std::filesystem::path markerPath(const std::filesystem::path& base, const FileSet& set) {
    return withSuffix(base, set.marker);
}

StoreWriteLock::StoreWriteLock(std::string key) : m_key(std::move(key)) {}

StoreWriteLock::StoreWriteLock(StoreWriteLock&& other) noexcept : m_key(std::move(other.m_key)) { other.m_key.clear(); }

StoreWriteLock& StoreWriteLock::operator=(StoreWriteLock&& other) noexcept {
    if (this != &other) {
        StoreWriteLock released(std::move(*this));
        m_key = std::move(other.m_key);
        other.m_key.clear();
    }
    return *this;
}

StoreWriteLock::~StoreWriteLock() {
    if (m_key.empty()) return;
    std::lock_guard guard(registryMutex());
    auto it = registry().find(m_key);
    if (it != registry().end() && --it->second.depth == 0) registry().erase(it);
}

Result<std::optional<StoreWriteLock>> StoreWriteLock::tryAcquire(FileSystem& fs, const std::filesystem::path& base) {
    const std::string key = registryKey(fs, base);
    std::lock_guard guard(registryMutex());
    auto it = registry().find(key);
    if (it != registry().end()) {
        if (it->second.owner != std::this_thread::get_id()) return std::optional<StoreWriteLock>();
        ++it->second.depth;
        return std::optional<StoreWriteLock>(StoreWriteLock(key));
    }
    auto lock = fs.tryLock(storeLockPath(base), LockRange::Writer, LockKind::Exclusive);
    if (!lock) return lock.error();
    if (!*lock) return std::optional<StoreWriteLock>();
    registry()[key] = HeldLock{std::this_thread::get_id(), 1, std::move(*lock)};
    return std::optional<StoreWriteLock>(StoreWriteLock(key));
}

Result<StoreWriteLock> StoreWriteLock::acquire(FileSystem& fs, const std::filesystem::path& base,
                                               std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto attempt = tryAcquire(fs, base);
        if (!attempt) return attempt.error();
        if (*attempt) return std::move(**attempt);
        if (std::chrono::steady_clock::now() >= deadline)
            return Error{storeName(base) +
                         " is being changed by another program or window; try again when it has finished."};
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool StoreWriteLock::heldByThisThread(FileSystem& fs, const std::filesystem::path& base) {
    std::lock_guard guard(registryMutex());
    auto it = registry().find(registryKey(fs, base));
    return it != registry().end() && it->second.owner == std::this_thread::get_id();
}

Status recoverFileSet(FileSystem& fs, const std::filesystem::path& base, const FileSet& set) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.status();
    const std::filesystem::path marker = markerPath(base, set);
    if (fs.exists(marker)) {
        auto commit = waitForLock(fs, base, LockRange::Commit, LockKind::Exclusive, kStoreLockWait);
        if (!commit) return commit.status();
        for (const std::string& extension : set.extensions) {
            const auto staged = stagedPath(base, extension);
            if (!fs.exists(staged)) continue;  // renamed before the interruption
            if (Status renamed = fs.rename(staged, withSuffix(base, extension)); !renamed) return renamed;
        }
        if (Status synced = fs.syncFolder(folderOf(base)); !synced) return synced;
        if (Status removed = fs.remove(marker); !removed) return removed;
    } else {
        for (const std::string& extension : set.extensions) {
            const auto staged = stagedPath(base, extension);
            if (fs.exists(staged))
                if (Status removed = fs.remove(staged); !removed) return removed;
        }
    }
    return fs.syncFolder(folderOf(base));
}

Status removeScratchFiles(FileSystem& fs, const std::filesystem::path& base, const FileSet& set) {
    std::vector<std::filesystem::path> scratch;
    hasScratchFiles(fs, base, set, &scratch);
    for (const auto& path : scratch)
        if (Status removed = fs.remove(path); !removed) return removed;
    return {};
}

Status commitFileSet(FileSystem& fs, const std::filesystem::path& base, const FileSet& set) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.status();
    for (const std::string& extension : set.extensions)
        if (!fs.exists(stagedPath(base, extension)))
            return Status::failure("The new " + withSuffix(base, extension).filename().string() +
                                   " disappeared before it could be stored; " + storeName(base) +
                                   " keeps its previous content.");
    const std::filesystem::path folder = folderOf(base);
    {
        auto marker = fs.open(markerPath(base, set), OpenMode::Create);
        if (!marker) return marker.status();
        if (Status synced = (*marker)->sync(); !synced) return synced;
    }
    if (Status synced = fs.syncFolder(folder); !synced) return synced;
    {
        auto commit = waitForLock(fs, base, LockRange::Commit, LockKind::Exclusive, kStoreLockWait);
        if (!commit) return commit.status();
        for (const std::string& extension : set.extensions)
            if (Status renamed = fs.rename(stagedPath(base, extension), withSuffix(base, extension)); !renamed)
                return renamed;
        if (Status synced = fs.syncFolder(folder); !synced) return synced;
    }
    if (Status removed = fs.remove(markerPath(base, set)); !removed) return removed;
    return fs.syncFolder(folder);
}

StoreReadGuard::StoreReadGuard(StoreReadGuard&&) noexcept = default;
StoreReadGuard& StoreReadGuard::operator=(StoreReadGuard&&) noexcept = default;
StoreReadGuard::~StoreReadGuard() = default;

Result<StoreReadGuard> StoreReadGuard::enter(FileSystem& fs, const std::filesystem::path& base, const FileSet& set,
                                             std::chrono::milliseconds wait) {
    StoreReadGuard guard;
    if (StoreWriteLock::heldByThisThread(fs, base)) return guard;  // this thread is the writer
    // A store no writer ever locked has nothing to wait for; it needs the lock
    // file only to clean up after a writer from before locking (or a crash).
    if (!fs.exists(storeLockPath(base)) && !needsRecovery(fs, base, set)) return guard;
    auto writer = StoreWriteLock::tryAcquire(fs, base);
    if (!writer) return guard;  // a lock file we cannot write: a read-only store nobody changes
    if (*writer) {
        if (needsRecovery(fs, base, set)) {
            if (Status recovered = recoverFileSet(fs, base, set); !recovered) return recovered.error();
            if (Status removed = removeScratchFiles(fs, base, set); !removed) return removed.error();
        }
        guard.m_writer = std::make_unique<StoreWriteLock>(std::move(**writer));
        return guard;
    }
    auto commit = waitForLock(fs, base, LockRange::Commit, LockKind::Shared, wait);
    if (!commit) return commit.error();
    guard.m_commit = std::move(*commit);
    return guard;
}

}  // namespace vb::isis
