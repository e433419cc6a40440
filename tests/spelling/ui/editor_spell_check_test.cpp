#include "spelling/ui/editor_spell_check.h"

#include "editing/ui/rich_text_editor.h"
#include "spelling/hunspell_engine.h"
#include "spelling/ui/spell_checker_dialog.h"
#include "spelling_test_support.h"
#include "support/test_support.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace vb::spelling::ui {
namespace {

class EditorSpellCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.Open(test::WriteSmallDictionary(m_dir.path()), m_dir / "custom.dic")); }
    void Write(const QString& text) {
        m_editor.clear();
        m_editor.setSelectedText(text);
    }
    QString Text() const { return m_editor.plainText(); }

    vb::test::TempDir m_dir;
    HunspellEngine m_engine;
    editing::RichTextEditor m_editor;
};

using Step = SpellCheckSession::Step;

TEST_F(EditorSpellCheckTest, ChangeAndChangeAllEditTheEditorsText) {
    Write("the teem, the teem\nand the mangae of the teem");
    EditorSpellDocument document(m_editor);
    SpellCheckSession session(m_engine, document);
    ASSERT_EQ(session.Start(), Step::ShowWord);
    EXPECT_EQ(m_editor.selectedText(), "teem");
    ASSERT_EQ(session.Change("team"), Step::ShowWord);
    EXPECT_EQ(Text(), "the team, the teem\nand the mangae of the teem");
    EXPECT_EQ(session.CurrentWord(), "teem");
    ASSERT_EQ(session.ChangeAll("dream team"), Step::ShowWord);
    EXPECT_EQ(session.CurrentWord(), "mangae");
    EXPECT_EQ(m_editor.selectedText(), "mangae");
    EXPECT_EQ(session.Change("manage"), Step::Complete);
    EXPECT_EQ(Text(), "the team, the dream team\nand the manage of the dream team");
}

TEST_F(EditorSpellCheckTest, ChangeAllEndsWhenTheReplacementHoldsTheWord) {
    Write("zzqxw and zzqxw");
    EditorSpellDocument document(m_editor);
    SpellCheckSession session(m_engine, document);
    ASSERT_EQ(session.Start(), Step::ShowWord);
    EXPECT_EQ(session.ChangeAll("zzqxw zzqxw"), Step::Complete);
    EXPECT_EQ(Text(), "zzqxw zzqxw and zzqxw zzqxw");
}

TEST_F(EditorSpellCheckTest, TheDialogPutsBackTheEditorsSelection) {
    std::filesystem::create_directories(m_dir / "lex");
    std::filesystem::copy_file(m_dir / "small.aff", m_dir / "lex" / "en_US.aff");
    std::filesystem::copy_file(m_dir / "small.dic", m_dir / "lex" / "en_US.dic");
    foundation::StringTable texts = foundation::StringTable::FromResource().value();
    LexiconCatalog catalog(texts, m_dir / "lex", {});
    Write("the teem led");
    m_editor.setSelection(9, 3);
    EditorSpellDocument document(m_editor);
    std::vector<QString> shown;
    CSpellChecker dialog(document, texts, catalog, &m_editor,
                         [&shown](QWidget*, MessageKind, const QString&, const QString& text) { shown.push_back(text); });
    EXPECT_EQ(m_editor.selectionStart(), 0);  // the caret goes to the start
    dialog.button(8757)->click();
    EXPECT_EQ(m_editor.selectedText(), "teem");
    dialog.button(8737)->click();
    EXPECT_EQ(m_editor.selectionStart(), 9);
    EXPECT_EQ(m_editor.selectedText(), "led");
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace vb::spelling::ui
