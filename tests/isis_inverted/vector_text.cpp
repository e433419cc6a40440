#include "vector_text.h"

#include <sstream>

#include "support/test_support.h"

namespace vb::test {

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
