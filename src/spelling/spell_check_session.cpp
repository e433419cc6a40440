#include "spelling/spell_check_session.h"

#include "spelling/words.h"

#include <algorithm>

namespace vb::spelling {

SpellCheckSession::SpellCheckSession(SpellEngine& engine, SpellDocument& document)
    : m_engine(engine), m_document(document) {}

SpellCheckSession::Step SpellCheckSession::Start() {
    if (!m_engine.IsOpen()) return Step::NoDictionary;
    m_pending.clear();
    m_lastPosition = 0;
    std::string text = m_document.PlainText();
    for (std::string_view word : SplitWords(text, DocumentSeparators())) {
        if (IsSpellCheckable(word) && !m_engine.IsCorrect(word)) m_pending.emplace_back(word);
    }
    return ShowNext();
}

SpellCheckSession::Step SpellCheckSession::ShowNext() {
    m_word.clear();
    m_suggestions.clear();
    m_found.reset();
    if (m_pending.empty()) return Step::Complete;
    m_word = std::move(m_pending.front());
    m_pending.pop_front();
    m_document.SetCaret(m_lastPosition);
    m_found = m_document.FindWholeWord(m_word);
    if (m_found) m_lastPosition = m_found->end;
    for (int index = 0;; ++index) {
        std::string suggestion = m_engine.Suggestion(m_word, index);
        if (suggestion.empty()) break;
        m_suggestions.push_back(std::move(suggestion));
    }
    return Step::ShowWord;
}

std::string SpellCheckSession::ChangeTo() const {
    return m_suggestions.empty() ? m_word : m_suggestions.front();
}

SpellCheckSession::Step SpellCheckSession::Change(std::string_view replacement) {
    if (!m_engine.IsOpen()) return Step::NoDictionary;
    if (m_found) m_lastPosition = m_document.ReplaceSelection(replacement);
    return ShowNext();
}

// Each search continues after the previous replacement, so the loop ends
// even when the replacement holds the word itself.
SpellCheckSession::Step SpellCheckSession::ChangeAll(std::string_view replacement) {
    if (!m_engine.IsOpen()) return Step::NoDictionary;
    DropLaterOccurrences(m_word);
    m_document.SetCaret(0);
    while (std::optional<TextRange> found = m_document.FindWholeWord(m_word)) {
        int end = m_document.ReplaceSelection(replacement);
        if (found->end <= m_lastPosition) m_lastPosition += end - found->end;
    }
    return ShowNext();
}

SpellCheckSession::Step SpellCheckSession::Ignore() {
    if (!m_engine.IsOpen()) return Step::NoDictionary;
    return ShowNext();
}

SpellCheckSession::Step SpellCheckSession::IgnoreAll() {
    if (!m_engine.IsOpen()) return Step::NoDictionary;
    DropLaterOccurrences(m_word);
    return ShowNext();
}

SpellCheckSession::Step SpellCheckSession::Add() {
    if (!m_engine.IsOpen()) return Step::NoDictionary;
    m_engine.AddWord(m_word);
    DropLaterOccurrences(m_word);
    return ShowNext();
}

void SpellCheckSession::DropLaterOccurrences(const std::string& word) {
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), word), m_pending.end());
}

}  // namespace vb::spelling
