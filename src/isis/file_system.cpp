#include "isis/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb::isis {

namespace {

std::string identityOf(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

std::string systemError(const std::string& what, const std::filesystem::path& path) {
    return "Cannot " + what + " " + path.string() + ": " + std::strerror(errno);
}

class PosixFile : public File {
public:
    PosixFile(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile() override { ::close(m_fd); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    Status read(std::uint64_t offset, std::size_t size, char* out) override {
        while (size > 0) {
            ssize_t got = ::pread(m_fd, out, size, static_cast<off_t>(offset));
            if (got < 0) {
                if (errno == EINTR) continue;
                return Status::failure(systemError("read", m_path));
            }
            if (got == 0) return Status::failure("Cannot read " + m_path.string() + ": unexpected end of file");
            out += got;
            offset += static_cast<std::uint64_t>(got);
            size -= static_cast<std::size_t>(got);
        }
        return {};
    }

    Status write(std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t put = ::pwrite(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (put < 0) {
                if (errno == EINTR) continue;
                return Status::failure(systemError("write", m_path));
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
            offset += static_cast<std::uint64_t>(put);
        }
        return {};
    }

    Result<std::uint64_t> size() override {
        struct stat info {};
        if (::fstat(m_fd, &info) != 0) return Result<std::uint64_t>::failure(systemError("examine", m_path));
        return static_cast<std::uint64_t>(info.st_size);
    }

    Status truncate(std::uint64_t size) override {
        if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) return Status::failure(systemError("resize", m_path));
        return {};
    }

    Status sync() override {
        if (::fsync(m_fd) != 0) return Status::failure(systemError("flush", m_path));
        return {};
    }

    std::string identity() override {
        struct stat info {};
        return ::fstat(m_fd, &info) == 0 ? identityOf(info) : std::string();
    }

private:
    int m_fd;
    std::filesystem::path m_path;
};

class PosixFileSystem : public FileSystem {
public:
    Result<std::unique_ptr<File>> open(const std::filesystem::path& path, OpenMode mode) override {
        int flags = O_CLOEXEC;
        switch (mode) {
        case OpenMode::Read: flags |= O_RDONLY; break;
        case OpenMode::ReadWrite: flags |= O_RDWR; break;
        case OpenMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
        }
        int fd = ::open(path.c_str(), flags, 0644);
        if (fd < 0) return Error{systemError("open", path)};
        struct stat info {};
        if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
            ::close(fd);
            return Error{"Cannot open " + path.string() + ": not a regular file"};
        }
        return std::unique_ptr<File>(std::make_unique<PosixFile>(fd, path));
    }

    Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) return Status::failure(systemError("rename", from));
        return {};
    }

    Status remove(const std::filesystem::path& path) override {
        if (::unlink(path.c_str()) != 0) return Status::failure(systemError("delete", path));
        return {};
    }

    bool exists(const std::filesystem::path& path) override {
        std::error_code error;
        return std::filesystem::exists(path, error);
    }

    Status syncFolder(const std::filesystem::path& folder) override {
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Status::failure(systemError("open", folder));
        int result = ::fsync(fd);
        ::close(fd);
        if (result != 0) return Status::failure(systemError("flush", folder));
        return {};
    }

    std::vector<std::filesystem::path> list(const std::filesystem::path& folder) override {
        std::vector<std::filesystem::path> entries;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            entries.push_back(it->path());
        return entries;
    }

    std::string identity(const std::filesystem::path& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? identityOf(info) : std::string();
    }

    Result<std::unique_ptr<FileLock>> tryLock(const std::filesystem::path& path, LockRange range,
                                              LockKind kind) override {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return Error{systemError("open the lock file", path)};
        struct flock request {};
        request.l_type = kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
        request.l_whence = SEEK_SET;
        request.l_start = range == LockRange::Writer ? 0 : 1;
        request.l_len = 1;
        while (::fcntl(fd, F_OFD_SETLK, &request) != 0) {
            if (errno == EINTR) continue;
            const int failure = errno;
            ::close(fd);
            if (failure == EAGAIN || failure == EACCES) return std::unique_ptr<FileLock>();
            errno = failure;
            return Error{systemError("lock", path)};
        }
        return std::unique_ptr<FileLock>(std::make_unique<PosixLock>(fd));
    }

private:
    // Closing the descriptor releases its locks.
    class PosixLock : public FileLock {
    public:
        explicit PosixLock(int fd) : m_fd(fd) {}
        ~PosixLock() override { ::close(m_fd); }
        PosixLock(const PosixLock&) = delete;
        PosixLock& operator=(const PosixLock&) = delete;

    private:
        int m_fd;
    };
};

std::string memoryIdentity(const std::string* bytes) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(bytes));
}

Status injectedFault() { return Status::failure("Cannot write: the device stopped responding"); }

class FaultInjectingFile : public File {
public:
    FaultInjectingFile(std::unique_ptr<File> target, FaultInjectingFileSystem& owner)
        : m_target(std::move(target)), m_owner(owner) {}

    Status read(std::uint64_t offset, std::size_t size, char* out) override { return m_target->read(offset, size, out); }
    Status write(std::uint64_t offset, std::string_view bytes) override {
        return m_owner.allow() ? m_target->write(offset, bytes) : injectedFault();
    }
    Result<std::uint64_t> size() override { return m_target->size(); }
    Status truncate(std::uint64_t size) override {
        return m_owner.allow() ? m_target->truncate(size) : injectedFault();
    }
    Status sync() override { return m_owner.allow() ? m_target->sync() : injectedFault(); }
    std::string identity() override { return m_target->identity(); }

private:
    std::unique_ptr<File> m_target;
    FaultInjectingFileSystem& m_owner;
};

class MemoryFile : public File {
public:
    MemoryFile(std::shared_ptr<std::string> bytes, bool writable) : m_bytes(std::move(bytes)), m_writable(writable) {}

    Status read(std::uint64_t offset, std::size_t size, char* out) override {
        if (offset > m_bytes->size() || size > m_bytes->size() - offset)
            return Status::failure("Cannot read: unexpected end of file");
        std::copy_n(m_bytes->data() + offset, size, out);
        return {};
    }
    Status write(std::uint64_t offset, std::string_view bytes) override {
        if (!m_writable) return Status::failure("Cannot write: the file is open for reading only");
        if (offset + bytes.size() > m_bytes->size()) m_bytes->resize(offset + bytes.size(), '\0');
        std::copy(bytes.begin(), bytes.end(), m_bytes->begin() + static_cast<std::ptrdiff_t>(offset));
        return {};
    }
    Result<std::uint64_t> size() override { return static_cast<std::uint64_t>(m_bytes->size()); }
    Status truncate(std::uint64_t size) override {
        if (!m_writable) return Status::failure("Cannot resize: the file is open for reading only");
        m_bytes->resize(size, '\0');
        return {};
    }
    Status sync() override { return {}; }
    std::string identity() override { return memoryIdentity(m_bytes.get()); }

private:
    std::shared_ptr<std::string> m_bytes;
    bool m_writable;
};

}  // namespace

Result<std::unique_ptr<File>> MemoryFileSystem::open(const std::filesystem::path& path, OpenMode mode) {
    auto found = m_files.find(path.string());
    if (mode == OpenMode::Create) {
        auto bytes = std::make_shared<std::string>();
        m_files[path.string()] = bytes;
        return std::unique_ptr<File>(std::make_unique<MemoryFile>(bytes, true));
    }
    if (found == m_files.end()) return Error{"Cannot open " + path.string() + ": No such file or directory"};
    return std::unique_ptr<File>(std::make_unique<MemoryFile>(found->second, mode == OpenMode::ReadWrite));
}

Status MemoryFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto found = m_files.find(from.string());
    if (found == m_files.end()) return Status::failure("Cannot rename " + from.string() + ": No such file or directory");
    m_files[to.string()] = found->second;
    m_files.erase(from.string());
    return {};
}

Status MemoryFileSystem::remove(const std::filesystem::path& path) {
    if (m_files.erase(path.string()) == 0) return Status::failure("Cannot delete " + path.string() + ": No such file or directory");
    return {};
}

std::vector<std::filesystem::path> MemoryFileSystem::list(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& [name, bytes] : m_files)
        if (std::filesystem::path(name).parent_path() == folder) entries.emplace_back(name);
    return entries;
}

std::string MemoryFileSystem::identity(const std::filesystem::path& path) {
    auto found = m_files.find(path.string());
    return found == m_files.end() ? std::string() : memoryIdentity(found->second.get());
}

class MemoryFileSystem::MemoryLock : public FileLock {
public:
    MemoryLock(LockCounts& counts, LockKind kind) : m_counts(counts), m_kind(kind) {
        if (kind == LockKind::Exclusive) counts.exclusive = true;
        else ++counts.shared;
    }
    ~MemoryLock() override {
        if (m_kind == LockKind::Exclusive) m_counts.exclusive = false;
        else --m_counts.shared;
    }
    MemoryLock(const MemoryLock&) = delete;
    MemoryLock& operator=(const MemoryLock&) = delete;

private:
    LockCounts& m_counts;
    LockKind m_kind;
};

Result<std::unique_ptr<FileLock>> MemoryFileSystem::tryLock(const std::filesystem::path& path, LockRange range,
                                                            LockKind kind) {
    contents(path);
    LockCounts& counts = m_locks[{path.string(), range}];
    const bool free = !counts.exclusive && (kind == LockKind::Shared || counts.shared == 0);
    if (!free) return std::unique_ptr<FileLock>();
    return std::unique_ptr<FileLock>(std::make_unique<MemoryLock>(counts, kind));
}

std::string& MemoryFileSystem::contents(const std::filesystem::path& path) {
    auto& bytes = m_files[path.string()];
    if (!bytes) bytes = std::make_shared<std::string>();
    return *bytes;
}

FileSystem& FileSystem::real() {
    static PosixFileSystem instance;
    return instance;
}

bool FaultInjectingFileSystem::allow() {
    if (m_failed || (m_budget >= 0 && m_operations >= m_budget)) {
        m_failed = true;
        return false;
    }
    ++m_operations;
    return true;
}

Result<std::unique_ptr<File>> FaultInjectingFileSystem::open(const std::filesystem::path& path, OpenMode mode) {
    if (mode == OpenMode::Create && !allow()) return injectedFault().error();
    auto file = m_target.open(path, mode);
    if (!file) return file.error();
    return std::unique_ptr<File>(std::make_unique<FaultInjectingFile>(std::move(file.value()), *this));
}

Status FaultInjectingFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return allow() ? m_target.rename(from, to) : injectedFault();
}

Status FaultInjectingFileSystem::remove(const std::filesystem::path& path) {
    return allow() ? m_target.remove(path) : injectedFault();
}

Status FaultInjectingFileSystem::syncFolder(const std::filesystem::path& folder) {
    return allow() ? m_target.syncFolder(folder) : injectedFault();
}

}  // namespace vb::isis
