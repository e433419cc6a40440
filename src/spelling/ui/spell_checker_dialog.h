// CSpellChecker: the modal spell-checking dialog over a document (the
// editor, through spelling::SpellDocument). It offers the installed
// languages, opens the chosen one with the user dictionary, walks the
// document with a SpellCheckSession and restores the document's selection
// when it closes. Without a dictionary only Stop works; every other button
// says that the dictionary couldn't be found. Messages go through a
// replaceable function so that tests see them instead of a message box.
#pragma once

#include "foundation/text_table.h"
#include "spelling/lexicon_catalog.h"
#include "spelling/spell_check_session.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vb::spelling::ui {

enum class MessageKind { Information, Error };

class CSpellChecker final : public QDialog {
    Q_OBJECT
public:
    using ShowMessage = std::function<void(QWidget* parent, MessageKind kind, const QString& title, const QString& text)>;

    // document, texts and catalog outlive the dialog. Messages are shown
    // with showMessage (message boxes when empty).
    CSpellChecker(SpellDocument& document, const foundation::TextTable& texts, const LexiconCatalog& catalog,
                  QWidget* parent = nullptr, ShowMessage showMessage = {});
    ~CSpellChecker() override;
    bool ready() const { return m_engine->IsOpen(); }

    // The controls, for tests and for the caller's own checks.
    QComboBox* languages() const { return m_languages; }
    QLineEdit* notFound() const { return m_notFound; }
    QLineEdit* changeTo() const { return m_changeTo; }
    QListWidget* suggestions() const { return m_suggestions; }
    QPushButton* button(int textNumber) const;

    void done(int result) override;

private:
    void chooseLanguage(int index);
    void start();
    // Runs a button's step: the dictionary message, the next word or the end.
    void follow(SpellCheckSession::Step step);
    void showWord();
    void setWordButtonsEnabled(bool on);
    void message(MessageKind kind, const QString& title, int text);
    void dictionaryMissing();
    QString text(int number) const;

    SpellDocument& m_document;
    const foundation::TextTable& m_texts;
    const LexiconCatalog& m_catalog;
    std::unique_ptr<SpellEngine> m_engine;
    SpellCheckSession m_session;
    TextRange m_savedSelection;
    std::vector<Language> m_installed;
    ShowMessage m_showMessage;

    QComboBox* m_languages;
    QLineEdit* m_notFound;
    QLineEdit* m_changeTo;
    QListWidget* m_suggestions;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
};

}  // namespace vb::spelling::ui
