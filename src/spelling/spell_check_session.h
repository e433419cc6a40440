// The walk of the spell checker through a document, without the dialog: the
// list of misspelled words still to show (document order, repeats
// included), the word shown now with its suggestions, and what each button
// does to the document and to the list. The dialog (spelling/ui) shows the
// state and forwards the buttons. The session borrows the engine and the
// document; both outlive it.
#pragma once

#include "spelling/spell_engine.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::spelling {

// A stretch of the document, in the document's own position units.
struct TextRange {
    int start = 0;
    int end = 0;
};

// The document under examination, as the session needs it.
class SpellDocument {
public:
    virtual ~SpellDocument() = default;
    virtual std::string PlainText() const = 0;
    // The selection (start == end: the caret), to restore it at the end.
    virtual TextRange Selection() const = 0;
    virtual void Select(TextRange range) = 0;
    virtual void SetCaret(int position) = 0;
    // Searches forward from the caret for word as a whole word (exact case);
    // when found, selects it and returns its range.
    virtual std::optional<TextRange> FindWholeWord(std::string_view word) = 0;
    // Replaces the selection by text, puts the caret after it and returns
    // that position.
    virtual int ReplaceSelection(std::string_view text) = 0;
};

class SpellCheckSession {
public:
    enum class Step {
        ShowWord,      // a word is shown: CurrentWord, Suggestions, ChangeTo
        Complete,      // nothing left: "The spell checking is complete!"
        NoDictionary,  // no lexicon is open: the dictionary message
    };

    SpellCheckSession(SpellEngine& engine, SpellDocument& document);

    Step Start();
    Step Change(std::string_view replacement);
    Step ChangeAll(std::string_view replacement);
    Step Ignore();
    Step IgnoreAll();
    Step Add();

    const std::string& CurrentWord() const { return m_word; }
    // The engine's suggestions for the current word, in its order.
    const std::vector<std::string>& Suggestions() const { return m_suggestions; }
    // The first suggestion, or the word itself when there is none.
    std::string ChangeTo() const;
    // Words still to show after the current one.
    const std::deque<std::string>& Pending() const { return m_pending; }

private:
    Step ShowNext();
    void DropLaterOccurrences(const std::string& word);

    SpellEngine& m_engine;
    SpellDocument& m_document;
    std::deque<std::string> m_pending;
    std::string m_word;
    std::vector<std::string> m_suggestions;
    std::optional<TextRange> m_found;  // where the current word is selected
    int m_lastPosition = 0;            // searches for the next word start here
};

}  // namespace vb::spelling
