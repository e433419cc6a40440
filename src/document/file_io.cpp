#include "document/file_io.h"

#include "foundation/file_read.h"

#include <cerrno>
#include <cstdio>
#include <random>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vb::document {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

bool flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}

fs::path siblingTempPath(const fs::path& path) {
    std::random_device random;
    return fs::path(path).concat(".tmp" + std::to_string(random() % 1000000));
}

}  // namespace

Result<std::string> readTextFile(const fs::path& path) { return foundation::ReadWholeFile(path, kDesignFileLimit); }

std::error_code writeFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::make_error_code(std::errc::is_a_directory);
    // A target we may not write is refused before anything is written beside it.
    if (fs::exists(path, ec)) {
        std::FILE* probe = std::fopen(path.string().c_str(), "r+b");
        if (probe == nullptr) return lastError();
        std::fclose(probe);
    }
    const fs::path temp = siblingTempPath(path);
    std::FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (file == nullptr) return lastError();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && flushToDisk(file);
    const std::error_code writeError = written ? std::error_code{} : lastError();
    if (std::fclose(file) != 0 && written) {
        const std::error_code closeError = lastError();
        fs::remove(temp, ec);
        return closeError;
    }
    if (!written) {
        fs::remove(temp, ec);
        return writeError;
    }
    std::error_code renameError;
    fs::rename(temp, path, renameError);
    if (renameError) fs::remove(temp, ec);
    return renameError;
}

}  // namespace vb::document
