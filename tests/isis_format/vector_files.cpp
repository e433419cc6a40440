#include "vector_files.h"

#include "support/test_support.h"

namespace vb::test {
namespace {

// "KEY VALUE" → key and the raw value ("" when the line is the key alone).
std::pair<std::string, std::string> splitKey(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

std::vector<VectorCase> readVectorCases(const std::filesystem::path& path) {
    std::vector<VectorCase> cases;
    for (const std::string& line : vectorLines(path)) {
        auto [key, value] = splitKey(line);
        if (key == "case") cases.emplace_back();
        if (key == "end" || key == "eof" || cases.empty()) continue;
        cases.back().values[key] = key == "note" ? value : unescapeVector(value);
    }
    return cases;
}

}  // namespace vb::test
