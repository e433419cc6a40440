#include "isis/fst_keys.h"

#include <algorithm>

#include "isis/btree_layout.h"
#include "isis/fst_characters.h"

namespace vb::isis {

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Gives the keys of one occurrence to the visitor.
class OccurrenceKeys {
public:
    OccurrenceKeys(const FstKeyVisitor& visit, Status& failure, std::string_view prefix, int occurrence,
                   KeyFolding folding)
        : m_visit(visit), m_failure(failure), m_prefix(prefix), m_occurrence(occurrence), m_folding(folding) {}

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
    void addFoldedWord(std::string_view word, const StopWords& stopWords) {
        ++m_count;
        if (stopWords.contains(word)) return;
        // Keywords hold no blanks; most need no prefix and no cut.
        if (m_prefix.empty() && word.size() <= static_cast<std::size_t>(btree::kLongKeyLength)) {
            give(word);
            return;
        }
        std::string key = foldKeyText(m_prefix, m_folding);
        key += word;
        cutFoldedKey(key, m_folding);
        give(key);
    }

private:
    void add(std::string_view text) {
        std::string key = m_prefix.empty() ? indexKey(text, m_folding)
                                           : indexKey(std::string(m_prefix) + std::string(text), m_folding);
        ++m_count;
        give(key);
    }

    void give(std::string_view key) {
        if (key.empty() || !m_failure) return;
        m_failure = m_visit(key, m_occurrence, m_count);
    }

    const FstKeyVisitor& m_visit;
    Status& m_failure;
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
        forEachKeywordView(text, [&](std::string_view word) { keys.addFoldedWord(word, stopWords); });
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

Status forEachFstKey(std::string_view output, int technique, const StopWords& stopWords, KeyFolding folding,
                     const FstKeyVisitor& visit) {
    Status failure;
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
    if (base < 0 || base > 4) return failure;
    for (int occurrence = 1; failure; ++occurrence) {
        const std::size_t mark = output.find('%');
        const std::string_view text = output.substr(0, mark);
        OccurrenceKeys occurrenceKeys(visit, failure, prefix, occurrence, folding);
        switch (base) {
            case 0: splitLines(text, occurrenceKeys); break;
            case 1: splitSubFields(text, occurrenceKeys); break;
            case 2: splitBracketed(text, '<', '>', occurrenceKeys); break;
            case 3: splitBracketed(text, '/', '/', occurrenceKeys); break;
            default: splitWords(text, stopWords, folding, occurrenceKeys); break;
        }
        if (mark == std::string_view::npos) break;
        output.remove_prefix(mark + 1);
    }
    return failure;
}

std::vector<FstKey> extractFstKeys(std::string_view output, int technique, const StopWords& stopWords,
                                   KeyFolding folding) {
    std::vector<FstKey> keys;
    (void)forEachFstKey(output, technique, stopWords, folding, [&](std::string_view key, int occurrence, int count) {
        keys.push_back({std::string(key), occurrence, count});
        return Status();
    });
    return keys;
}

}  // namespace vb::isis
