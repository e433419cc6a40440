// Spell checking of the rich-text editor: EditorSpellDocument is the editor
// as the spell checker sees it (plain text, selection, whole-word search,
// in the editor's positions, characters of the plain text), and
// CheckSpelling runs the spell-checking dialog over an editor, modal and
// centred over it (the Tools menu's "Spell checker...", F7, and the
// toolbar's spelling button). The editor outlives both.
#pragma once

#include "foundation/text_table.h"
#include "spelling/lexicon_catalog.h"
#include "spelling/spell_check_session.h"

namespace vb::editing {
class RichTextEditor;
}

namespace vb::spelling::ui {

class EditorSpellDocument final : public SpellDocument {
public:
    explicit EditorSpellDocument(editing::RichTextEditor& editor) : m_editor(editor) {}

    std::string PlainText() const override;
    TextRange Selection() const override;
    void Select(TextRange range) override;
    void SetCaret(int position) override;
    std::optional<TextRange> FindWholeWord(std::string_view word) override;
    int ReplaceSelection(std::string_view text) override;

private:
    editing::RichTextEditor& m_editor;
    int m_caret = 0;  // searches start here
};

void CheckSpelling(editing::RichTextEditor& editor, const foundation::TextTable& texts, const LexiconCatalog& catalog);

}  // namespace vb::spelling::ui
