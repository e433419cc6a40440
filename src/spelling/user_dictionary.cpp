#include "spelling/user_dictionary.h"

#include "foundation/file_system.h"
#include "foundation/text_util.h"
#include "isis/store_commit.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace vb::spelling {

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<std::string> ReadUserDictionary(const std::filesystem::path& file) {
    std::vector<std::string> words;
    for (const std::string& line : foundation::Parse(ReadWhole(file), "\n")) {
        std::string word = foundation::TrimEx(line);
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

Status AppendToUserDictionary(const std::filesystem::path& file, std::string_view word) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Read, append and replace under the store's writer lock: two windows or
    // programs adding words at once must not drop each other's words.
    auto writer = isis::StoreWriteLock::acquire(isis::FileSystem::real(), file);
    if (!writer) return writer.status();
    std::string content = ReadWhole(file);
    if (!content.empty() && content.back() != '\n') content += '\n';
    content.append(word);
    content += '\n';
    return foundation::GFileSystem::WriteTextFile(file, content);
}

}  // namespace vb::spelling
