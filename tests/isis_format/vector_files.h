// Readers for the reference vector files of the display-format tests: the
// escaped "KEY VALUE" line form and the format case lists (cases.txt,
// errors.txt). Test data only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vb::test {

// One "case ... end" block: its keys and unescaped values.
struct VectorCase {
    std::map<std::string, std::string> values;
    const std::string& operator[](const std::string& key) const { return values.at(key); }
};
std::vector<VectorCase> readVectorCases(const std::filesystem::path& path);

}  // namespace vb::test
