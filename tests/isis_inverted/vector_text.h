// Reading the text files of the ISIS test vectors: their escaped values
// and the dictionary and search listings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "isis/inverted_posting.h"

namespace vb::test {

std::string unescapeVector(const std::string& text);

// The lines of a vector file without comments.
std::vector<std::string> vectorLines(const std::filesystem::path& path);

struct SearchCase {
    std::string query;  // unescaped
    std::string note;
    int hits = 0;
    std::vector<isis::Mfn> mfns;
};
std::vector<SearchCase> readSearchCases(const std::filesystem::path& path);

}  // namespace vb::test
