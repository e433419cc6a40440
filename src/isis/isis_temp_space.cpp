#include "isis/isis_temp_space.h"

#include "isis/master_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <mutex>
#include <optional>
#include <set>
#include <unistd.h>

namespace vb::isis {

namespace {

constexpr std::string_view kPrefix = "~isis-";

std::atomic<int> g_lastNumber{0};

// "~isis-<pid>-<n>" of a scratch file name, or nothing.
std::optional<long> ownerOf(const std::string& filename) {
    if (!filename.starts_with(kPrefix)) return std::nullopt;
    long pid = 0;
    const char* begin = filename.data() + kPrefix.size();
    const char* end = filename.data() + filename.size();
    auto [next, error] = std::from_chars(begin, end, pid);
    if (error != std::errc() || next == begin || next == end || *next != '-' || pid <= 0) return std::nullopt;
    return pid;
}

bool processRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Files of one scratch database: its name followed by "." or "~".
bool belongsTo(const std::string& filename, const std::string& name) {
    return filename.size() > name.size() && filename.starts_with(name) &&
           (filename[name.size()] == '.' || filename[name.size()] == '~');
}

}  // namespace

void CIsisTempSpace::RemoveStale(const std::filesystem::path& folder, FileSystem& fs) {
    for (const std::filesystem::path& path : fs.list(folder)) {
        auto owner = ownerOf(path.filename().string());
        if (owner && !processRuns(*owner)) (void)fs.remove(path);
    }
}

Result<CIsisTempSpace> CIsisTempSpace::Create(const IsisApplication& app, int shelves, int shelfSize) {
    return Create(app.folder(), shelves, shelfSize, app.fileSystem());
}

Result<CIsisTempSpace> CIsisTempSpace::Create(const std::filesystem::path& folder, int shelves, int shelfSize,
                                              FileSystem& fs) {
    static std::mutex cleaned;
    static std::set<std::string> cleanedFolders;
    {
        std::lock_guard lock(cleaned);
        if (cleanedFolders.insert(folder.string()).second) RemoveStale(folder, fs);
    }
    if (shelfSize < 18 || shelfSize > MasterFile::kMaxRecordLength)
        return Error{"A scratch database's shelves hold from 18 to 32767 bytes, not " + std::to_string(shelfSize)};
    int number = 0;
    std::filesystem::path base;
    do {
        number = ++g_lastNumber;
        base = folder / (std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(number));
    } while (fs.exists(std::filesystem::path(base).concat(".mst")));
    auto space = Space::create(base, {}, fs);
    if (!space) return space.error();
    space->setShelfCount(shelves);
    for (int shelf = 0; shelf < space->shelfCount(); ++shelf) (void)space->setShelfSize(shelf, shelfSize);
    return CIsisTempSpace(std::make_unique<Space>(std::move(space.value())), base, number, fs);
}

CIsisTempSpace::CIsisTempSpace(CIsisTempSpace&& other) noexcept
    : m_space(std::move(other.m_space)), m_base(std::move(other.m_base)), m_number(other.m_number), m_fs(other.m_fs) {}

CIsisTempSpace& CIsisTempSpace::operator=(CIsisTempSpace&& other) noexcept {
    if (this != &other) {
        release();
        m_space = std::move(other.m_space);
        m_base = std::move(other.m_base);
        m_number = other.m_number;
        m_fs = other.m_fs;
    }
    return *this;
}

CIsisTempSpace::~CIsisTempSpace() { release(); }

void CIsisTempSpace::release() {
    if (!m_space) return;
    m_space.reset();
    const std::string name = m_base.filename().string();
    const std::filesystem::path folder = m_base.has_parent_path() ? m_base.parent_path() : ".";
    for (const std::filesystem::path& path : m_fs->list(folder))
        if (belongsTo(path.filename().string(), name)) (void)m_fs->remove(path);  // failures are ignored
}

}  // namespace vb::isis
