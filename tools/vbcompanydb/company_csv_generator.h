// Writes a realistic, entirely fictional company CSV in the builder's
// format: names in several languages and forms (with accents, "&",
// hyphens, digits), US addresses, sectors, three contacts (the third from
// human resources), phones, faxes, web addresses, sales, employees and a
// profile of about 250 characters. The same seed gives the same file.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace vb::company {

class CompanyCsvGenerator {
public:
    // Compact rows (one contact, one phone, one web address, a one-sentence
    // profile) make records of about 400 bytes, as large databases have.
    explicit CompanyCsvGenerator(std::uint32_t seed, bool compact = false) : m_random(seed), m_compact(compact) {}

    void writeHeader(std::ostream& out) const;
    // One company row, line end included.
    void writeRow(std::ostream& out);
    void write(std::ostream& out, std::size_t count);

private:
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(m_random)];
    }
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    std::string companyName();
    std::string person();
    std::string phone(int area);

    std::mt19937 m_random;
    bool m_compact;
};

}  // namespace vb::company
