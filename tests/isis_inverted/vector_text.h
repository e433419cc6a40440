// Reading the text files of the ISIS test vectors: their escaped values
// and the dictionary and search listings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "isis/inverted_posting.h"
#include "support/test_support.h"

namespace vb::test {

struct SearchCase {
    std::string query;  // unescaped
    std::string note;
    int hits = 0;
    std::vector<isis::Mfn> mfns;
};
std::vector<SearchCase> readSearchCases(const std::filesystem::path& path);

}  // namespace vb::test
