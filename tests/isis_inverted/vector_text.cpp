#include "vector_text.h"

#include <sstream>

#include "support/test_support.h"

namespace vb::test {

std::string unescapeVector(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        if (code == 'n') out += '\n';
        else if (code == 'r') out += '\r';
        else if (code == 't') out += '\t';
        else if (code == 'x' && i + 2 < text.size() + 1) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += code;
    }
    return out;
}

std::vector<std::string> vectorLines(const std::filesystem::path& path) {
    std::istringstream in(readFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with('#')) lines.push_back(line);
    return lines;
}

std::vector<SearchCase> readSearchCases(const std::filesystem::path& path) {
    std::vector<SearchCase> cases;
    for (const std::string& line : vectorLines(path)) {
        auto value = [&](std::size_t keyLength) {
            return line.size() > keyLength ? line.substr(keyLength + 1) : std::string();
        };
        if (line.starts_with("query")) cases.push_back({unescapeVector(value(5)), {}, 0, {}});
        else if (line.starts_with("note")) cases.back().note = value(4);
        else if (line.starts_with("hits")) cases.back().hits = std::stoi(value(4));
        else if (line.starts_with("mfns")) {
            std::istringstream numbers(value(4));
            for (isis::Mfn mfn = 0; numbers >> mfn;) cases.back().mfns.push_back(mfn);
        }
    }
    return cases;
}

}  // namespace vb::test
