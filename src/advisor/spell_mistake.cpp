#include "advisor/spell_mistake.h"

#include "advisor/advice_pages.h"
#include "advisor/text_case.h"
#include "foundation/utf8.h"
#include "spelling/words.h"

#include <set>

namespace vb::advisor {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// A word without the single quotes around it: in "'go-to'" the words are
// "go" and "to"; apostrophes inside a word ("don't") stay.
std::string_view Unquoted(std::string_view word) {
    static constexpr std::string_view kQuotes[] = {"'", "\u2018", "\u2019"};
    for (bool stripped = true; stripped && !word.empty();) {
        stripped = false;
        for (std::string_view quote : kQuotes) {
            if (word.starts_with(quote)) word.remove_prefix(quote.size()), stripped = true;
            if (word.ends_with(quote)) word.remove_suffix(quote.size()), stripped = true;
        }
    }
    return word;
}

// Longer than any word of a dictionary; such a token is pasted data.
constexpr std::size_t kLongestWord = 64;

// Printable characters as valid UTF-8: tokens with control characters or
// broken bytes (binary data pasted or piped in) are not words, and asking
// the engine about them, and for suggestions, only costs time.
bool LooksLikeWord(std::string_view word) {
    if (word.size() > kLongestWord) return false;
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t start = pos;
        const char32_t c = foundation::NextCodePoint(word, pos);
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        const bool brokenByte = c >= 0x80 && pos - start == 1;
        if (control || brokenByte) return false;
    }
    return true;
}

}  // namespace

CSpellMistake::CSpellMistake(ReporterPtr error, ReporterPtr normal, std::shared_ptr<spelling::SpellEngine> engine,
                             const foundation::TextTable& texts)
    : ISemanticMistake(std::move(error), std::move(normal)), m_engine(std::move(engine)), m_texts(texts) {}

bool CSpellMistake::isOk(std::string_view text) {
    m_misspelled.clear();
    m_suggestions.clear();
    if (!m_engine || !m_engine->IsOpen()) return Verdict(true);
    for (std::string_view piece : spelling::SplitWords(text, spelling::SpellRuleSeparators())) {
        const std::string_view word = Unquoted(piece);
        if (!word.empty() && spelling::IsSpellCheckable(word) && LooksLikeWord(word) && !m_engine->IsCorrect(word))
            m_misspelled.emplace_back(word);
    }
    return Verdict(m_misspelled.empty());
}

void CSpellMistake::Report() { ErrorReporter()->Report(ReportText()); }

std::vector<std::string> CSpellMistake::Suggestions(const std::string& word) const {
    if (const auto known = m_suggestions.find(word); known != m_suggestions.end()) return known->second;
    std::vector<std::string> suggestions;
    if (!m_engine || !HasSuggestionsLookedUp(word)) return suggestions;
    for (int index = 0;; ++index) {
        std::string suggestion = m_engine->Suggestion(word, index);
        if (suggestion.empty()) break;
        suggestions.push_back(std::move(suggestion));
    }
    m_suggestions.emplace(word, suggestions);
    return suggestions;
}

bool CSpellMistake::HasSuggestionsLookedUp(const std::string& word) const {
    std::set<std::string_view> distinct;
    for (const std::string& misspelled : m_misspelled) {
        if (misspelled == word) return true;
        distinct.insert(misspelled);
        if (distinct.size() >= kMaxSuggestedWords) return false;
    }
    return true;
}

std::string CSpellMistake::ReportText() const {
    std::string report = m_texts.Text(kTextMisspelledIntro);
    for (std::size_t i = 0; i < m_misspelled.size(); ++i) {
        if (i > 0) report += ", ";
        report += "<b>" + EscapeHtml(m_misspelled[i]) + "</b>";
    }
    report += ". ";
    report += kCrLf;
    report += kCrLf;
    for (const std::string& word : m_misspelled) {
        if (!HasSuggestionsLookedUp(word)) continue;
        report += m_texts.Text(kTextMisspelledWord) + EscapeHtml(word);
        report += kCrLf;
        report += m_texts.Text(kTextCorrections);
        std::vector<std::string> suggestions = Suggestions(word);
        if (suggestions.empty()) {
            report += LowerCase(m_texts.Text(kTextNoSuggestions));
            report += kCrLf;
        } else {
            for (std::size_t i = 0; i < suggestions.size(); ++i) {
                if (i > 0) report += ", ";
                report += EscapeHtml(suggestions[i]);
            }
            report += ". ";
        }
        report += kCrLf;
        report += kCrLf;
    }
    return report;
}

}  // namespace vb::advisor
