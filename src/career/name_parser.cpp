#include "career/name_parser.h"

#include "career/char_sets.h"
#include "career/text_util.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <algorithm>

namespace vb::career {
namespace {

constexpr std::string_view kWordDelimiters = " \t\r\n";

// A word without one trailing full stop equals one of the list (any case).
bool matchesAny(const std::string& word, const std::vector<std::string>& list) {
    std::string_view bare = word;
    if (!bare.empty() && bare.back() == '.') bare.remove_suffix(1);
    return std::any_of(list.begin(), list.end(), [&](const std::string& item) { return foundation::EqualsNoCase(bare, item); });
}

// A suffix as people write it: full stops and blanks do not count, so
// "Ph.D.", "PhD" and "Ph D" are one suffix. A few degrees written in
// capitals are known beside the dialog's list (in capitals only: "Jack Ma").
bool isSuffixWord(const std::string& word) {
    auto squeezed = [](std::string_view text) {
        std::string out;
        for (char c : text)
            if (c != '.' && c != ' ') out += c;
        return out;
    };
    static const std::vector<std::string> kMore = {"MBA", "CPA", "JD", "MA", "MS", "PE", "RN"};
    const std::string bare = squeezed(word);
    if (bare.empty()) return false;
    auto matches = [&](const std::string& item) { return foundation::EqualsNoCase(bare, squeezed(item)); };
    return std::any_of(CNameParser::Suffixes().begin(), CNameParser::Suffixes().end(), matches) ||
           std::find(kMore.begin(), kMore.end(), bare) != kMore.end();
}

// Lower-case words that start a surname: "Jan van der Berg", "Ann de la Bell".
bool isSurnameParticle(const std::string& word) {
    static const std::vector<std::string> kParticles = {"van", "von", "de",  "der", "den", "del", "della",
                                                        "di",  "da",  "du",  "dos", "das", "la",  "le",
                                                        "ter", "ten", "bin", "ibn", "al",  "el",  "zu"};
    return std::find(kParticles.begin(), kParticles.end(), word) != kParticles.end();
}

void appendWord(std::string& target, const std::string& word) {
    if (!target.empty()) target += ' ';
    target += word;
}

std::string joinRange(const std::vector<std::string>& words, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t i = first; i < last; ++i) appendWord(out, words[i]);
    return out;
}

}  // namespace

const std::vector<std::string>& CNameParser::Titles() {
    static const std::vector<std::string> titles = {"Dr", "Mr", "Mrs", "Ms", "Prof", "Sir", "Lady", "Lord"};
    return titles;
}

const std::vector<std::string>& CNameParser::Suffixes() {
    static const std::vector<std::string> suffixes = {
        "BA",  "BS",  "BSc", "Ch B", "D Litt", "D Phil", "D Sc",  "Dr",     "Dr Sc",
        "Hon", "Hons", "I",  "II",   "III",    "IV",     "Jnr",   "Jr",     "Junior",
        "LL B", "MB", "MC",  "MD",   "MSc",    "Ph D",   "Senior", "Sr"};
    return suffixes;
}

void CNameParser::Parse(std::string_view text) {
    *this = CNameParser();
    m_rawInput = foundation::TrimEx(text);
    if (m_rawInput.empty()) {
        m_isWeird = true;
        return;
    }
    const auto comma = m_rawInput.find(',');
    const std::string afterComma =
        comma == std::string::npos ? std::string() : foundation::TrimEx(std::string_view(m_rawInput).substr(comma + 1));
    const auto trailing = splitWords(afterComma, std::string(kWordDelimiters) + ",");
    if (comma != std::string::npos && !trailing.empty() && std::all_of(trailing.begin(), trailing.end(), isSuffixWord)) {
        // "Martin Luther King, Jr.", "Ann Bell, PhD": a name, then suffixes.
        auto words = splitWords(m_rawInput.substr(0, comma), kWordDelimiters);
        m_isWeird = !isNameText(m_rawInput) || words.size() < 2 || words.size() > 5;
        treatWords(std::move(words), Mode::Plain);
        for (const std::string& word : trailing) appendWord(m_suffix, word);
    } else if (comma != std::string::npos) {
        // "Surname, Forenames". Both halves are checked; a forbidden character
        // in either makes the name unusual.
        const std::string surnamePart = m_rawInput.substr(0, comma);
        const std::string forenamePart = foundation::TrimEx(std::string_view(m_rawInput).substr(comma + 1));
        m_isWeird = !isNameText(surnamePart) || !isNameText(forenamePart);
        const auto surnameWords = splitWords(surnamePart, kWordDelimiters);
        // "Ann Bell, Sales" reads as well as a name and a note as a surname
        // and a forename: several words before the comma need checking,
        // unless they are a surname with its particles ("van der Berg, Jan").
        const auto named = std::count_if(surnameWords.begin(), surnameWords.end(),
                                         [](const std::string& w) { return !matchesAny(w, Titles()); });
        if (named > 1 && std::none_of(surnameWords.begin(), surnameWords.end(), isSurnameParticle)) m_isWeird = true;
        treatWords(surnameWords, Mode::Surname);
        treatWords(splitWords(forenamePart, kWordDelimiters), Mode::Forename);
    } else {
        auto words = splitWords(m_rawInput, kWordDelimiters);
        m_isWeird = !isNameText(m_rawInput) || words.size() < 2 || words.size() > 5;
        treatWords(std::move(words), Mode::Plain);
    }
    m_treatment = foundation::TrimEx(m_treatment);
    m_forename = foundation::TrimEx(m_forename);
    m_surname = foundation::TrimEx(m_surname);
    m_suffix = foundation::TrimEx(m_suffix);
}

void CNameParser::treatWords(std::vector<std::string> words, Mode mode) {
    // Title: the first title word and everything before it, taken from that
    // word back to the first.
    auto title = std::find_if(words.begin(), words.end(), [](const auto& w) { return matchesAny(w, Titles()); });
    const bool leadingTitle = title == words.begin() && title != words.end();
    if (title != words.end()) {
        if (title != words.begin()) m_isWeird = true;
        for (auto it = title + 1; it != words.begin();) appendWord(m_treatment, *--it);
        words.erase(words.begin(), title + 1);
    }
    // Suffix: the first suffix word and everything after it, taken from the
    // last word back to that one.
    auto suffix = std::find_if(words.begin(), words.end(), isSuffixWord);
    if (suffix != words.end()) {
        if (suffix + 1 != words.end()) m_isWeird = true;
        for (auto it = words.end(); it != suffix;) appendWord(m_suffix, *--it);
        words.erase(suffix, words.end());
    }
    const auto n = words.size();
    switch (mode) {
    case Mode::Surname: appendWord(m_surname, joinRange(words, 0, n)); break;
    case Mode::Forename: appendWord(m_forename, joinRange(words, 0, n)); break;
    case Mode::Plain:
        if (n == 0) {
            m_isWeird = true;
        } else if (n == 1) {
            // After a leading title the one word left is the surname ("Mrs. Smith").
            (leadingTitle ? m_surname : m_forename) = words[0];
        } else if (n == 2) {
            m_forename = words[0];
            m_surname = words[1];
        } else {
            // A surname starts at its first particle; otherwise the first two
            // words are the forename.
            const auto particle = std::find_if(words.begin() + 1, words.end(), isSurnameParticle);
            const std::size_t split = particle != words.end() ? static_cast<std::size_t>(particle - words.begin()) : 2;
            m_forename = joinRange(words, 0, split);
            m_surname = joinRange(words, split, n);
        }
        break;
    }
}

}  // namespace vb::career
