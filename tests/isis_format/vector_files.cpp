#include "vector_files.h"

#include <fstream>
#include <stdexcept>

namespace vb::test {
namespace {

std::vector<std::string> lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') result.push_back(line);
    return result;
}

// "KEY VALUE" → key and the raw value ("" when the line is the key alone).
std::pair<std::string, std::string> splitKey(const std::string& line) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

std::string unescapeVector(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'n') out += '\n';
        else if (c == 'r') out += '\r';
        else if (c == 't') out += '\t';
        else if (c == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<VectorCase> readVectorCases(const std::filesystem::path& path) {
    std::vector<VectorCase> cases;
    for (const std::string& line : lines(path)) {
        auto [key, value] = splitKey(line);
        if (key == "case") cases.emplace_back();
        if (key == "end" || key == "eof" || cases.empty()) continue;
        cases.back().values[key] = key == "note" ? value : unescapeVector(value);
    }
    return cases;
}

}  // namespace vb::test
