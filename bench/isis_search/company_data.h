// A synthetic company database for the search benchmark, shaped like the
// program's company records: name, street, postal code, city and state,
// contacts, phones, sector code, sales, employees and a 20–40-word profile
// (about 400 bytes a record). Generated from a fixed seed, so every run and
// both engines see the same text.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "isis/record.h"

namespace vb::bench {

class CompanyGenerator {
public:
    explicit CompanyGenerator(std::uint32_t seed = 20261212);

    isis::Record next(isis::Mfn mfn);

    // Words profiles are made of; lower-case letters only. Drawn with a
    // Zipf-like skew, so some words are in most records and most are rare.
    const std::vector<std::string>& profileWords() const { return m_profileWords; }
    const std::string& randomProfileWord(std::mt19937& random) const;

private:
    std::string word(int minLength, int maxLength, const char* const* syllables, std::size_t count);

    std::mt19937 m_random;
    std::vector<std::string> m_profileWords;
    std::vector<double> m_profileCdf;
    std::vector<std::string> m_nameWords;
    std::vector<std::string> m_cities;
};

}  // namespace vb::bench
