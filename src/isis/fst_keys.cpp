#include "isis/fst_keys.h"

#include <algorithm>

#include "isis/fst_characters.h"

namespace vb::isis {

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Collects the keys of one occurrence.
class OccurrenceKeys {
public:
    OccurrenceKeys(std::vector<FstKey>& out, std::string_view prefix, int occurrence, KeyFolding folding)
        : m_out(out), m_prefix(prefix), m_occurrence(occurrence), m_folding(folding) {}

    // A non-empty text becomes the next key.
    void addTerm(std::string_view text) {
        text = trimBlanks(text);
        if (text.empty()) return;
        add(text);
    }

    // A word always takes a number; a stop word makes no key.
    void addWord(std::string_view word, const StopWords& stopWords) {
        std::string upper = foldKeyText(word, m_folding);
        if (stopWords.contains(upper)) {
            ++m_count;
            return;
        }
        add(upper);
    }

    // The same for a keyword that is already folded (Unicode folding).
    void addFoldedWord(std::string&& word, const StopWords& stopWords) {
        ++m_count;
        if (stopWords.contains(word)) return;
        if (!m_prefix.empty()) word.insert(0, foldKeyText(m_prefix, m_folding));
        cutFoldedKey(word, m_folding);
        if (!word.empty()) m_out.push_back({std::move(word), m_occurrence, m_count});
    }

private:
    void add(std::string_view text) {
        std::string key = indexKey(std::string(m_prefix) + std::string(text), m_folding);
        ++m_count;
        if (!key.empty()) m_out.push_back({std::move(key), m_occurrence, m_count});
    }

    std::vector<FstKey>& m_out;
    std::string_view m_prefix;
    int m_occurrence;
    KeyFolding m_folding;
    int m_count = 0;
};

void splitLines(std::string_view text, OccurrenceKeys& keys) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            keys.addTerm(text.substr(start, i - start));
            start = i + 1;
        }
}

void splitSubFields(std::string_view text, OccurrenceKeys& keys) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            keys.addTerm(text.substr(start, i - start));
            start = i + 1;
        } else if (text[i] == '^') {
            keys.addTerm(text.substr(start, i - start));
            start = std::min(i + 2, text.size());  // skip the code
            ++i;
        }
    }
}

void splitBracketed(std::string_view text, char open, char close, OccurrenceKeys& keys) {
    std::size_t pos = 0;
    while ((pos = text.find(open, pos)) != std::string_view::npos) {
        const std::size_t end = text.find(close, pos + 1);
        if (end == std::string_view::npos) return;
        keys.addTerm(text.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
}

void splitWords(std::string_view text, const StopWords& stopWords, KeyFolding folding, OccurrenceKeys& keys) {
    if (folding == KeyFolding::Unicode) {
        forEachKeyword(text, [&](std::string&& word) { keys.addFoldedWord(std::move(word), stopWords); });
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isIsisWordCharacter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isIsisWordCharacter(static_cast<unsigned char>(text[i]))) ++i;
        keys.addWord(text.substr(start, i - start), stopWords);
    }
}

}  // namespace

std::vector<FstKey> extractFstKeys(std::string_view output, int technique, const StopWords& stopWords,
                                   KeyFolding folding) {
    std::vector<FstKey> keys;
    std::string_view prefix;
    int base = technique;
    if (technique >= 5 && technique <= 8) {
        base = technique - 4;
        if (!output.empty()) {
            const std::size_t end = output.find(output.front(), 1);
            if (end != std::string_view::npos) {
                prefix = output.substr(1, end - 1);
                output.remove_prefix(end + 1);
            }
        }
    }
    int occurrence = 1;
    for (;;) {
        const std::size_t mark = output.find('%');
        const std::string_view text = output.substr(0, mark);
        OccurrenceKeys occurrenceKeys(keys, prefix, occurrence, folding);
        switch (base) {
            case 0: splitLines(text, occurrenceKeys); break;
            case 1: splitSubFields(text, occurrenceKeys); break;
            case 2: splitBracketed(text, '<', '>', occurrenceKeys); break;
            case 3: splitBracketed(text, '/', '/', occurrenceKeys); break;
            case 4: splitWords(text, stopWords, folding, occurrenceKeys); break;
            default: return keys;
        }
        if (mark == std::string_view::npos) return keys;
        output.remove_prefix(mark + 1);
        ++occurrence;
    }
}

}  // namespace vb::isis
