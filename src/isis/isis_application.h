// The engine's application object: one per run. It knows the application
// folder (where relative database names and scratch databases lie) and
// keeps the engine's log file: with a debug level of 1 or more, every
// failed open, read or write reported to log() is appended to it, one line
// each, so a user's support request can include what went wrong.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"
#include "isis/space.h"

#include <filesystem>
#include <string_view>

namespace vb::isis {

class IsisApplication {
public:
    explicit IsisApplication(std::filesystem::path folder, FileSystem& fs = FileSystem::real())
        : m_folder(std::move(folder)), m_fs(&fs) {}

    const std::filesystem::path& folder() const { return m_folder; }
    FileSystem& fileSystem() const { return *m_fs; }

    // A relative name is taken inside the application folder.
    void setLogFile(const std::filesystem::path& name) { m_logFile = resolve(name); }
    void setDebugLevel(int level) { m_debugLevel = level; }

    // Opens (or creates) the database `name`, relative to the application folder.
    Result<Space> openSpace(const std::filesystem::path& name, SpaceOptions options = {});
    Result<Space> createSpace(const std::filesystem::path& name, SpaceOptions options = {});

    // Appends one line to the log file when logging is on; failures to log are ignored.
    void log(std::string_view message) const;
    // Logs a failed status and passes it on.
    Status logged(Status status) const;

    std::filesystem::path resolve(const std::filesystem::path& name) const {
        return name.is_absolute() ? name : m_folder / name;
    }

private:
    std::filesystem::path m_folder;
    FileSystem* m_fs;
    std::filesystem::path m_logFile;
    int m_debugLevel = 0;
};

}  // namespace vb::isis
