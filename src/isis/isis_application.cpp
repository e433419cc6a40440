#include "isis/isis_application.h"

namespace vb::isis {

Result<Space> IsisApplication::openSpace(const std::filesystem::path& name, SpaceOptions options) {
    auto space = Space::open(resolve(name), options, *m_fs);
    if (!space) log(space.message());
    return space;
}

Result<Space> IsisApplication::createSpace(const std::filesystem::path& name, SpaceOptions options) {
    auto space = Space::create(resolve(name), options, *m_fs);
    if (!space) log(space.message());
    return space;
}

void IsisApplication::log(std::string_view message) const {
    if (m_debugLevel < 1 || m_logFile.empty()) return;
    OpenMode mode = m_fs->exists(m_logFile) ? OpenMode::ReadWrite : OpenMode::Create;
    auto file = m_fs->open(m_logFile, mode);
    if (!file) return;
    auto size = (*file)->size();
    if (!size) return;
    std::string line(message);
    line += "\n";
    (void)(*file)->write(*size, line);
}

Status IsisApplication::logged(Status status) const {
    if (!status) log(status.message());
    return status;
}

}  // namespace vb::isis
