#include "app/startup_files.h"

#include "foundation/file_system.h"
#include "foundation/resources.h"

namespace vb::app {

namespace fs = std::filesystem;

bool EnsurePackagesFolder(const fs::path& dataRoot) {
    const fs::path folder = dataRoot / "d";
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

bool WriteDispatchFst(const fs::path& dataRoot) {
    auto fst = resources::find("fst/dispatch.fst");
    return fst && foundation::GFileSystem::WriteTextFile(dataRoot / "dispatch.fst", *fst);
}

void DeleteStaleCaches(const fs::path& dataRoot) {
    std::error_code ignored;
    for (const char* cache : {"tree.dat", "skills.dat", "pfts.rar"}) fs::remove(dataRoot / cache, ignored);
}

}  // namespace vb::app
