// CIsisTempSpace: a scratch database that lives as long as the object —
// used to render a record through a format of its own without touching
// the record's database. Its files lie in the application folder under a
// name unique to this process and this scratch database
// ("~isis-<process id>-<number>.mst/.xrf"); releasing the object deletes
// them. Files left by a run that ended without releasing (a crash) are
// deleted by RemoveStale, which the first Create of a run calls: a file
// counts as stale when the process named in it no longer runs.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"
#include "isis/isis_application.h"
#include "isis/space.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vb::isis {

class CIsisTempSpace {
public:
    static constexpr int kShelfSize = 32767;  // what every caller asks for

    // In the application's folder.
    static Result<CIsisTempSpace> Create(const IsisApplication& app, int shelves = 1, int shelfSize = kShelfSize);
    static Result<CIsisTempSpace> Create(const std::filesystem::path& folder, int shelves = 1,
                                         int shelfSize = kShelfSize, FileSystem& fs = FileSystem::real());

    CIsisTempSpace(CIsisTempSpace&& other) noexcept;
    CIsisTempSpace& operator=(CIsisTempSpace&& other) noexcept;
    ~CIsisTempSpace();

    Space& Handle() { return *m_space; }
    // The number the files are named after, unique among live scratch databases of this run.
    int Number() const { return m_number; }
    const std::filesystem::path& Base() const { return m_base; }

    static void RemoveStale(const std::filesystem::path& folder, FileSystem& fs = FileSystem::real());

private:
    CIsisTempSpace(std::unique_ptr<Space> space, std::filesystem::path base, int number, FileSystem& fs)
        : m_space(std::move(space)), m_base(std::move(base)), m_number(number), m_fs(&fs) {}
    void release();

    std::unique_ptr<Space> m_space;
    std::filesystem::path m_base;
    int m_number = 0;
    FileSystem* m_fs = nullptr;
};

}  // namespace vb::isis
