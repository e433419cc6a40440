// Splitting texts into words for the spelling checks. Three separator sets
// are in use: the advisor's word rules (the apostrophe separates, the hyphen
// does not), the advisor's spelling rule (the hyphen separates, the
// apostrophe does not) and the document spell checker (neither separates).
// Texts are UTF-8; separators are code points, so "·", "¬", "¿" and "¡"
// separate as single characters.
#pragma once

#include <bitset>
#include <string_view>
#include <vector>

namespace vb::spelling {

class SeparatorSet {
public:
    explicit SeparatorSet(std::u32string_view separators);
    bool Contains(char32_t c) const;

private:
    std::bitset<128> m_ascii;
    std::u32string_view m_others;  // the non-ASCII separators (static storage)
};

// Separators of the advisor's word rules (action verbs, numbers).
const SeparatorSet& WordRuleSeparators();
// Separators of the advisor's spelling rule.
const SeparatorSet& SpellRuleSeparators();
// Separators of the document spell checker.
const SeparatorSet& DocumentSeparators();

// The non-empty pieces of text between separators, in text order; the views
// point into text.
std::vector<std::string_view> SplitWords(std::string_view text, const SeparatorSet& separators);

// False for words that are never spell-tested: those starting with a digit
// (2004, 3rd) and those without a lower-case letter (NASA, numbers).
bool IsSpellCheckable(std::string_view word);

}  // namespace vb::spelling
