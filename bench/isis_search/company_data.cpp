#include "company_data.h"

#include <algorithm>
#include <cstdio>

namespace vb::bench {

namespace {

constexpr const char* kProfileSyllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vi", "po", "da",
                                             "ge", "fo", "hu", "ji", "be", "ci", "xo", "qua", "tro", "len"};
constexpr const char* kNameSyllables[] = {"Zor", "Wex", "Yan", "Zul", "Wob", "Yst", "Zim", "Wyr", "Yox", "Zek"};
constexpr const char* kCourtesy[] = {"Mr.", "Ms.", "Dr."};
constexpr const char* kFirstNames[] = {"Ann", "Bob", "Carla", "Dave", "Erin", "Frank", "Gina", "Hugo"};
constexpr const char* kSurnames[] = {"Miller", "Garcia", "Nguyen", "Okafor", "Schmidt", "Rossi", "Kowalski"};
constexpr std::size_t kProfileVocabulary = 20000;

template <class T, std::size_t N>
const T& pick(const T (&items)[N], std::mt19937& random) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

}  // namespace

CompanyGenerator::CompanyGenerator(std::uint32_t seed) : m_random(seed) {
    std::vector<std::string> seen;
    while (m_profileWords.size() < kProfileVocabulary) {
        std::string w = word(2, 4, kProfileSyllables, std::size(kProfileSyllables));
        m_profileWords.push_back(std::move(w));
    }
    std::sort(m_profileWords.begin(), m_profileWords.end());
    m_profileWords.erase(std::unique(m_profileWords.begin(), m_profileWords.end()), m_profileWords.end());
    std::shuffle(m_profileWords.begin(), m_profileWords.end(), m_random);
    double total = 0;
    for (std::size_t i = 0; i < m_profileWords.size(); ++i) {
        total += 1.0 / static_cast<double>(i + 1);
        m_profileCdf.push_back(total);
    }
    for (double& value : m_profileCdf) value /= total;
    for (int i = 0; i < 3000; ++i) m_nameWords.push_back(word(2, 3, kNameSyllables, std::size(kNameSyllables)));
    for (int i = 0; i < 400; ++i)
        m_cities.push_back(word(2, 3, kNameSyllables, std::size(kNameSyllables)) + " " +
                           word(1, 2, kNameSyllables, std::size(kNameSyllables)));
}

std::string CompanyGenerator::word(int minLength, int maxLength, const char* const* syllables, std::size_t count) {
    const int length = std::uniform_int_distribution<int>(minLength, maxLength)(m_random);
    std::string out;
    for (int i = 0; i < length; ++i)
        out += syllables[std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random)];
    if (out[0] >= 'A' && out[0] <= 'Z')
        std::transform(out.begin() + 1, out.end(), out.begin() + 1, [](char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
    return out;
}

const std::string& CompanyGenerator::randomProfileWord(std::mt19937& random) const {
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    const auto it = std::lower_bound(m_profileCdf.begin(), m_profileCdf.end(), u);
    return m_profileWords[static_cast<std::size_t>(std::min<std::ptrdiff_t>(
        it - m_profileCdf.begin(), static_cast<std::ptrdiff_t>(m_profileWords.size()) - 1))];
}

isis::Record CompanyGenerator::next(isis::Mfn mfn) {
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); };
    auto nameWord = [&] { return m_nameWords[static_cast<std::size_t>(number(0, 2999))]; };
    isis::Record record(mfn);
    record.add(10, nameWord() + " " + nameWord() + (number(0, 1) ? " Inc." : " Corporation"));
    record.add(11, std::to_string(number(1, 9999)) + " " + nameWord() + " Street, Suite " +
                       std::to_string(number(100, 999)));
    record.add(12, std::to_string(number(10000, 99999)));
    record.add(14, "^c" + m_cities[static_cast<std::size_t>(number(0, 399))] + "^p" + std::to_string(number(1, 51)));
    const int contacts = number(2, 3);
    for (int i = 0; i < contacts; ++i)
        record.add(16, "^p" + std::to_string(number(1, 40)) + "^t" + pick(kCourtesy, m_random) + "^n" +
                           pick(kFirstNames, m_random) + " " + pick(kSurnames, m_random));
    char phone[64];
    std::snprintf(phone, sizeof phone, "^t(%03d) 555-%04d^f(%03d) 555-%04d", number(200, 999), number(0, 9999),
                  number(200, 999), number(0, 9999));
    record.add(20, phone);
    record.add(70, std::to_string(number(1, 60)));
    record.add(110, std::to_string(number(1, 50000)));
    record.add(120, std::to_string(number(5, 200000)));
    std::string profile;
    const int words = number(20, 40);
    for (int i = 0; i < words; ++i) {
        if (i) profile += ' ';
        profile += randomProfileWord(m_random);
    }
    record.add(130, profile);
    record.add(998, "txt");
    return record;
}

}  // namespace vb::bench
