#include "spelling/ui/editor_spell_check.h"

#include "editing/ui/rich_text_editor.h"
#include "spelling/ui/spell_checker_dialog.h"

namespace vb::spelling::ui {

namespace {
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

std::string EditorSpellDocument::PlainText() const { return m_editor.plainText().toStdString(); }

TextRange EditorSpellDocument::Selection() const {
    int start = m_editor.selectionStart();
    return {start, start + m_editor.selectionLength()};
}

void EditorSpellDocument::Select(TextRange range) {
    m_editor.setSelection(range.start, range.end - range.start);
    m_caret = range.end;
}

void EditorSpellDocument::SetCaret(int position) {
    m_editor.setSelection(position, 0);
    m_caret = position;
}

std::optional<TextRange> EditorSpellDocument::FindWholeWord(std::string_view word) {
    QString text = ToQString(word);
    int at = m_editor.find(text, m_caret, editing::FindOptions{true, true});
    if (at < 0) return std::nullopt;
    TextRange found{at, at + static_cast<int>(text.size())};
    m_caret = found.end;
    return found;
}

int EditorSpellDocument::ReplaceSelection(std::string_view text) {
    QString replacement = ToQString(text);
    int start = m_editor.selectionStart();
    m_editor.setSelectedText(replacement);
    m_caret = start + static_cast<int>(replacement.size());
    m_editor.setSelection(m_caret, 0);
    return m_caret;
}

void CheckSpelling(editing::RichTextEditor& editor, const foundation::TextTable& texts, const LexiconCatalog& catalog) {
    EditorSpellDocument document(editor);
    CSpellChecker dialog(document, texts, catalog, &editor);
    dialog.exec();
}

}  // namespace vb::spelling::ui
