#include "spelling/ui/spell_checker_dialog.h"

#include "spelling_test_support.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vb::spelling::ui {
namespace {

struct Shown {
    MessageKind kind;
    QString title;
    QString text;
};

// The dialog over an in-memory document, with the small test dictionary
// installed as en_US in the lexicon folder (and no system dictionaries).
class SpellCheckerDialogTest : public ::testing::Test {
protected:
    SpellCheckerDialogTest() : m_texts(foundation::StringTable::FromResource().value()) {}

    void InstallEnglish() {
        Dictionary small = test::WriteSmallDictionary(m_dir.path());
        std::filesystem::create_directories(m_dir / "lex");
        std::filesystem::copy_file(small.affixFile, m_dir / "lex" / "en_US.aff");
        std::filesystem::copy_file(small.wordFile, m_dir / "lex" / "en_US.dic");
    }
    std::unique_ptr<CSpellChecker> Open(test::StringDocument& document,
                                        std::vector<std::filesystem::path> systemFolders = {}) {
        m_catalog = std::make_unique<LexiconCatalog>(m_texts, m_dir / "lex", std::move(systemFolders));
        return std::make_unique<CSpellChecker>(document, m_texts, *m_catalog, nullptr,
                                               [this](QWidget*, MessageKind kind, const QString& title,
                                                      const QString& text) { m_shown.push_back({kind, title, text}); });
    }
    static void Click(CSpellChecker& dialog, int textNumber) { dialog.button(textNumber)->click(); }

    vb::test::TempDir m_dir;
    foundation::StringTable m_texts;
    std::unique_ptr<LexiconCatalog> m_catalog;
    std::vector<Shown> m_shown;
};

constexpr int kStart = 8757, kChange = 8732, kChangeAll = 8733, kIgnore = 8734, kAdd = 8739, kStop = 8737;

TEST_F(SpellCheckerDialogTest, OpensOnEnglishWithOnlyStartAndStopEnabled) {
    InstallEnglish();
    test::StringDocument document("the teem");
    document.Select({4, 8});
    auto dialog = Open(document);
    EXPECT_EQ(dialog->windowTitle(), "Spell Checker");
    EXPECT_TRUE(dialog->ready());
    EXPECT_EQ(dialog->languages()->currentText(), "English (American)");
    EXPECT_TRUE(dialog->button(kStart)->isEnabled());
    EXPECT_TRUE(dialog->button(kStop)->isEnabled());
    for (int button : {kChange, kChangeAll, kIgnore, 8735, kAdd}) EXPECT_FALSE(dialog->button(button)->isEnabled());
    EXPECT_FALSE(dialog->suggestions()->isEnabled());
    EXPECT_EQ(document.Caret(), 0);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SpellCheckerDialogTest, WalksTheWordsWithSuggestionsAndRestoresTheSelection) {
    InstallEnglish();
    test::StringDocument document("NASA teem of 2004 zzqxw teem");
    document.Select({0, 4});
    auto dialog = Open(document);
    Click(*dialog, kStart);
    EXPECT_FALSE(dialog->button(kStart)->isEnabled());
    EXPECT_EQ(dialog->notFound()->text(), "teem");
    ASSERT_GE(dialog->suggestions()->count(), 1);
    EXPECT_EQ(dialog->suggestions()->item(0)->text(), "team");
    EXPECT_EQ(dialog->changeTo()->text(), "team");
    Click(*dialog, kChange);
    EXPECT_EQ(document.Text(), "NASA team of 2004 zzqxw teem");

    EXPECT_EQ(dialog->notFound()->text(), "zzqxw");
    EXPECT_FALSE(dialog->suggestions()->isEnabled());
    EXPECT_EQ(dialog->suggestions()->item(0)->text(), "No suggestions");
    EXPECT_EQ(dialog->changeTo()->text(), "zzqxw");
    Click(*dialog, kIgnore);

    EXPECT_EQ(dialog->notFound()->text(), "teem");  // offered again: the first one was only changed
    dialog->changeTo()->setText("crew");
    Click(*dialog, kChangeAll);
    EXPECT_EQ(document.Text(), "NASA team of 2004 zzqxw crew");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].title, "Vitabrook");
    EXPECT_EQ(m_shown[0].text, "The spell checking is complete!");
    EXPECT_EQ(document.Selection().start, 0);
    EXPECT_EQ(document.Selection().end, 4);
    EXPECT_FALSE(dialog->ready());  // the engine is closed with the dialog
}

TEST_F(SpellCheckerDialogTest, ClickingASuggestionCopiesItAndAddPersists) {
    InstallEnglish();
    test::StringDocument document("recieve Pellandra Pellandra");
    auto dialog = Open(document);
    Click(*dialog, kStart);
    ASSERT_EQ(dialog->notFound()->text(), "recieve");
    QListWidgetItem* first = dialog->suggestions()->item(0);
    dialog->changeTo()->clear();
    emit dialog->suggestions()->itemClicked(first);
    EXPECT_EQ(dialog->changeTo()->text(), first->text());
    Click(*dialog, kIgnore);
    ASSERT_EQ(dialog->notFound()->text(), "Pellandra");
    Click(*dialog, kAdd);  // the second Pellandra is not offered
    EXPECT_EQ(m_shown.back().text, "The spell checking is complete!");
    EXPECT_EQ(vb::test::readFile(m_dir / "lex" / "custom.dic"), "Pellandra\n");
}

TEST_F(SpellCheckerDialogTest, WithoutADictionaryOnlyStopWorks) {
    test::StringDocument document("the teem");
    auto dialog = Open(document);
    EXPECT_FALSE(dialog->ready());
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].kind, MessageKind::Error);
    EXPECT_EQ(m_shown[0].title, "Error");
    EXPECT_EQ(m_shown[0].text, "The spell checker's dictionary couldn't be found.");
    Click(*dialog, kStart);
    dialog->button(kChange)->setEnabled(true);
    Click(*dialog, kChange);
    EXPECT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown.back().text, "The spell checker's dictionary couldn't be found.");
    EXPECT_EQ(document.Text(), "the teem");
    Click(*dialog, kStop);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(SpellCheckerDialogTest, HunspellSuggestionsAppearInTheDialog) {
    test::StringDocument document("Ten years of experiance");
    auto dialog = Open(document, SystemDictionaryFolders());
    if (!dialog->ready()) GTEST_SKIP() << "hunspell-en-us is not installed";
    Click(*dialog, kStart);
    EXPECT_EQ(dialog->notFound()->text(), "experiance");
    EXPECT_EQ(dialog->changeTo()->text(), "experience");
    EXPECT_GE(dialog->suggestions()->count(), 1);
}

}  // namespace
}  // namespace vb::spelling::ui
