#include "foundation/file_read.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vb::foundation {

namespace {

std::string megabytes(std::size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

std::string tooLarge(const std::string& what, std::size_t limit) {
    return what + " is larger than " + megabytes(limit) + ", the most this reads";
}

// Reads stream to its end in blocks; the error names what, and the reason
// comes from errno of the failed read.
Result<std::string> readAll(std::FILE* stream, const std::string& what, std::size_t limit) {
    std::string content;
    char block[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, stream);
        if (got > 0) {
            if (content.size() + got > limit) return Result<std::string>::failure(tooLarge(what, limit));
            content.append(block, got);
        }
        if (got < sizeof block) break;
    }
    if (std::ferror(stream)) {
        const int reason = errno;
        if (reason == EISDIR) return Result<std::string>::failure(what + " is a folder, not a file");
        return Result<std::string>::failure(what + " cannot be read: " + std::strerror(reason));
    }
    return content;
}

}  // namespace

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit) {
    const std::string what = path.string();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return Result<std::string>::failure(what + " is a folder, not a file");
    if (status.type() == std::filesystem::file_type::not_found)
        return Result<std::string>::failure(what + " does not exist");
    if (error) return Result<std::string>::failure(what + " cannot be read: " + error.message());
    if (std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size > limit) return Result<std::string>::failure(tooLarge(what, limit));
    }
    std::FILE* file = std::fopen(what.c_str(), "rb");
    if (!file) return Result<std::string>::failure(what + " cannot be read: " + std::strerror(errno));
    auto content = readAll(file, what, limit);
    std::fclose(file);
    return content;
}

Result<std::string> ReadWholeStream(std::FILE* stream, const std::string& what, std::size_t limit) {
    errno = 0;
    return readAll(stream, what, limit);
}

}  // namespace vb::foundation
