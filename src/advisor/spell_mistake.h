// The advisor's spelling rule. It asks a shared, already opened SpellEngine
// about every word of the text (split with the hyphen as a separator and
// the apostrophe kept), skipping words that start with a digit or have no
// lower-case letter and tokens that are not words at all (control
// characters, broken bytes, sixty-odd characters in a row). The words the
// engine rejects are kept in text order; Report hands the error reporter (a
// CDynamicHelpReporter) an HTML report of them with the engine's
// suggestions: texts 12000–12002 and 8758 around the words, which are
// escaped. Without an open engine every text passes.
#pragma once

#include "advisor/semantic_mistake.h"
#include "foundation/text_table.h"
#include "spelling/spell_engine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vb::advisor {

inline constexpr int kTextMisspelledIntro = 12000;
inline constexpr int kTextMisspelledWord = 12001;
inline constexpr int kTextCorrections = 12002;
inline constexpr int kTextNoSuggestions = 8758;

class CSpellMistake final : public ISemanticMistake {
public:
    // texts outlives the rule; engine may be null or closed.
    CSpellMistake(ReporterPtr error, ReporterPtr normal, std::shared_ptr<spelling::SpellEngine> engine,
                  const foundation::TextTable& texts);

    bool isOk(std::string_view text) override;
    void Report() override;

    // The words the last failed check rejected, in text order (repeats kept).
    const std::vector<std::string>& Misspelled() const { return m_misspelled; }
    // Suggestions cost the engine tens of milliseconds a word, so a check
    // looks them up only for its first kMaxSuggestedWords distinct words.
    static constexpr std::size_t kMaxSuggestedWords = 20;
    // The engine's suggestions for a word, in its order; none for a word
    // beyond the first kMaxSuggestedWords distinct ones of the last check.
    std::vector<std::string> Suggestions(const std::string& word) const;
    bool HasSuggestionsLookedUp(const std::string& word) const;
    // The HTML report of the last failed check.
    std::string ReportText() const;

private:
    std::shared_ptr<spelling::SpellEngine> m_engine;
    const foundation::TextTable& m_texts;
    std::vector<std::string> m_misspelled;
    // Looked up once per word and check: a word repeated costs nothing more.
    mutable std::map<std::string, std::vector<std::string>, std::less<>> m_suggestions;
};

}  // namespace vb::advisor
