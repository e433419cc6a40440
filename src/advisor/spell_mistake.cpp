#include "advisor/spell_mistake.h"

#include "advisor/advice_pages.h"
#include "advisor/text_case.h"
#include "spelling/words.h"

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

}  // namespace

CSpellMistake::CSpellMistake(ReporterPtr error, ReporterPtr normal, std::shared_ptr<spelling::SpellEngine> engine,
                             const foundation::TextTable& texts)
    : ISemanticMistake(std::move(error), std::move(normal)), m_engine(std::move(engine)), m_texts(texts) {}

bool CSpellMistake::isOk(std::string_view text) {
    m_misspelled.clear();
    if (!m_engine || !m_engine->IsOpen()) return Verdict(true);
    for (std::string_view piece : spelling::SplitWords(text, spelling::SpellRuleSeparators())) {
        const std::string_view word = Unquoted(piece);
        if (!word.empty() && spelling::IsSpellCheckable(word) && !m_engine->IsCorrect(word)) m_misspelled.emplace_back(word);
    }
    return Verdict(m_misspelled.empty());
}

void CSpellMistake::Report() { ErrorReporter()->Report(ReportText()); }

std::vector<std::string> CSpellMistake::Suggestions(const std::string& word) const {
    std::vector<std::string> suggestions;
    if (!m_engine) return suggestions;
    for (int index = 0;; ++index) {
        std::string suggestion = m_engine->Suggestion(word, index);
        if (suggestion.empty()) break;
        suggestions.push_back(std::move(suggestion));
    }
    return suggestions;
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
