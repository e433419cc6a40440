#include "isis/key_folding_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace vb::isis {

namespace {

constexpr const char* kUnicode = "UNICODE";

}  // namespace

std::filesystem::path keyFoldingPath(const std::filesystem::path& base) {
    std::filesystem::path path = base;
    path += ".kfo";
    return path;
}

Status writeKeyFoldingFile(const std::filesystem::path& base, KeyFolding folding) {
    const std::filesystem::path path = keyFoldingPath(base);
    if (folding == KeyFolding::Isis) {
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) return Status::failure("Cannot remove " + path.string() + ": " + error.message());
        return {};
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kUnicode << "\r\n";
    out.close();
    if (!out) return Status::failure("Cannot write " + path.string() + ".");
    return {};
}

Result<KeyFolding> readKeyFoldingFile(const std::filesystem::path& base) {
    const std::filesystem::path path = keyFoldingPath(base);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return KeyFolding::Isis;
    std::ifstream in(path, std::ios::binary);
    std::string word;
    if (!in) return Error{"Cannot read " + path.string() + "."};
    in >> word;
    if (word == kUnicode) return KeyFolding::Unicode;
    return Error{path.string() + " names a key folding this program does not know (\"" + word.substr(0, 40) + "\")."};
}

}  // namespace vb::isis
