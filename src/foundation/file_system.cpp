#include "foundation/file_system.h"

#include "foundation/like_pattern.h"

#include <cerrno>
#include <cstdio>
#include <random>

#ifndef _WIN32
#include <unistd.h>
#else
#include <io.h>
#endif

namespace vb::foundation::GFileSystem {

namespace {

constexpr std::string_view kSeparators = "/\\";

std::string Normalised(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

CSet<std::string> ListEntries(const fs::path& folder, std::string_view pattern, bool folders) {
    CSet<std::string> names;
    const WildcardPattern compiled(pattern, PatternSyntax::Glob);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code typeError;
        bool isFolder = it->is_directory(typeError);
        if (isFolder != folders) continue;
        if (compiled.Matches(name)) names.Add(name);
    }
    return names;
}

bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

Status SystemFailure(int number) { return Status::failure(std::generic_category().message(number), number); }

// errno after a failed call; a call that failed without setting it counts as an I/O error.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

bool SetWorkingFolder(const fs::path& path) {
    std::error_code error;
    fs::current_path(path, error);
    return !error;
}

bool FolderExists(std::string_view path) {
    std::string cleaned = Normalised(path);
    while (cleaned.size() > 1 && cleaned.back() == '/') cleaned.pop_back();
    std::error_code error;
    return !cleaned.empty() && fs::is_directory(fs::path(cleaned), error);
}

bool FileExists(std::string_view path) {
    std::string name = AfterLastSeparator(path);
    std::error_code error;
    if (name.find_first_of("*?") == std::string::npos) return fs::is_regular_file(fs::path(Normalised(path)), error);
    std::string folder = BeforeLastSeparator(path);
    return !ListFiles(folder.empty() ? fs::path(".") : fs::path(Normalised(folder)), name).IsSetEmpty();
}

Status WriteTextFile(const fs::path& path, std::string_view text) {
    std::error_code error;
    if (path.filename().empty() || fs::is_directory(path, error)) return SystemFailure(EISDIR);
    // A target we may not write is refused before anything is written beside it.
    if (fs::exists(path, error)) {
        std::FILE* probe = std::fopen(path.string().c_str(), "r+b");
        if (!probe) return SystemFailure(LastError());
        std::fclose(probe);
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::random_device seed;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path temporary = folder / ("." + path.filename().string() + ".tmp" + std::to_string(seed()));
        std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");  // x: fail when it exists
        if (!file) {
            const int openError = LastError();
            if (openError == EEXIST) continue;
            return SystemFailure(openError);
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && FlushToDisk(file);
        int failure = written ? 0 : LastError();
        if (std::fclose(file) != 0 && failure == 0) failure = LastError();
        if (failure == 0) {
            fs::rename(temporary, path, error);
            failure = error.value();
        }
        if (failure != 0) {
            fs::remove(temporary, error);
            return SystemFailure(failure);
        }
        return {};
    }
    return SystemFailure(EEXIST);
}

std::string ToFileUrl(std::string_view path) {
    std::string normalised = Normalised(path);
    std::string_view rest = normalised;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);  // "/home/x" is file:///home/x
    std::string url = "file:///";
    for (char c : rest) {
        switch (c) {
        case ' ': url += "%20"; break;
        case '%': url += "%25"; break;
        case '#': url += "%23"; break;
        case '?': url += "%3F"; break;
        default: url += c;
        }
    }
    return url;
}

std::string FromFileUrl(std::string_view url) {
    constexpr std::string_view kPrefix = "file:///";
    if (url.substr(0, kPrefix.size()) != kPrefix) return std::string(url);
    std::string_view rest = url.substr(kPrefix.size());
    std::string path;
#ifndef _WIN32
    path = "/";
#endif
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            path += static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

bool IsValidFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (std::string_view("\\/:*?<>|\"").find(c) != std::string_view::npos) return false;
    }
    return true;
}

CSet<std::string> ListFiles(const fs::path& folder, std::string_view pattern) { return ListEntries(folder, pattern, false); }
CSet<std::string> ListFolders(const fs::path& folder, std::string_view pattern) { return ListEntries(folder, pattern, true); }

std::string AfterLastSeparator(std::string_view path) {
    auto last = path.find_last_of(kSeparators);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string BeforeLastSeparator(std::string_view path) {
    auto last = path.find_last_of(kSeparators);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last));
}

std::string AfterLastDot(std::string_view path) {
    auto last = path.rfind('.');
    return last == std::string_view::npos ? std::string() : std::string(path.substr(last + 1));
}

std::string BeforeLastDot(std::string_view path) {
    auto last = path.rfind('.');
    return std::string(last == std::string_view::npos ? path : path.substr(0, last));
}

fs::path TempFolder() {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    return error ? fs::path(".") : folder;
}

}  // namespace vb::foundation::GFileSystem
