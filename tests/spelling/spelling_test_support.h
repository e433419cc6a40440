// Shared pieces of the spelling tests: a tiny Hunspell dictionary written to
// a folder, and a document held as a string (positions are byte offsets).
#pragma once

#include "spelling/spell_check_session.h"
#include "spelling/spell_engine.h"

#include <filesystem>
#include <string>

namespace vb::spelling::test {

// Writes small.aff / small.dic (UTF-8) with a handful of words into folder.
Dictionary WriteSmallDictionary(const std::filesystem::path& folder);

class StringDocument final : public SpellDocument {
public:
    explicit StringDocument(std::string text) : m_text(std::move(text)) {}

    std::string PlainText() const override { return m_text; }
    TextRange Selection() const override;
    void Select(TextRange range) override;
    void SetCaret(int position) override;
    std::optional<TextRange> FindWholeWord(std::string_view word) override;
    int ReplaceSelection(std::string_view text) override;

    const std::string& Text() const { return m_text; }
    int Caret() const { return m_caret; }

private:
    std::string m_text;
    int m_caret = 0;
    std::optional<TextRange> m_selection;
};

}  // namespace vb::spelling::test
