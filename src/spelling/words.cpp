#include "spelling/words.h"

#include "foundation/gstring.h"
#include "foundation/utf8.h"

namespace vb::spelling {

SeparatorSet::SeparatorSet(std::u32string_view separators) {
    std::size_t firstOther = separators.size();
    for (std::size_t i = 0; i < separators.size(); ++i) {
        if (separators[i] < 128) m_ascii.set(separators[i]);
        else if (firstOther == separators.size()) firstOther = i;
    }
    // Everything from the first non-ASCII separator on; ASCII ones among
    // them are also in the bit set, so the order of the literal is free.
    m_others = separators.substr(firstOther);
}

bool SeparatorSet::Contains(char32_t c) const {
    if (c < 128) return m_ascii.test(c);
    return m_others.find(c) != std::u32string_view::npos;
}

const SeparatorSet& WordRuleSeparators() {
    static const SeparatorSet set(U" \t\r\n,;.:*+()[]{}<>/\\~_#|=\"'?!·¬¿¡");
    return set;
}

const SeparatorSet& SpellRuleSeparators() {
    static const SeparatorSet set(U" \t\r\n,;.:*+()[]{}<>/\\~_#|=-\"?!·¬¿¡");
    return set;
}

const SeparatorSet& DocumentSeparators() {
    static const SeparatorSet set(U" \t\r\n,;.:*+()[]{}<>/\\~_#|=\"?!·¬¿¡");
    return set;
}

std::vector<std::string_view> SplitWords(std::string_view text, const SeparatorSet& separators) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t here = pos;
        char32_t c = foundation::NextCodePoint(text, pos);
        if (separators.Contains(c)) {
            if (here > start) words.push_back(text.substr(start, here - start));
            start = pos;
        }
    }
    if (text.size() > start) words.push_back(text.substr(start));
    return words;
}

bool IsSpellCheckable(std::string_view word) {
    if (word.empty()) return false;
    if (word.front() >= '0' && word.front() <= '9') return false;
    return !foundation::GString::HasNoLowerCase(word);
}

}  // namespace vb::spelling
