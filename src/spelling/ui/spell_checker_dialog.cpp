#include "spelling/ui/spell_checker_dialog.h"

#include "spelling/hunspell_engine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace vb::spelling::ui {

namespace {

constexpr int kTextNoDictionary = 7010;
constexpr int kTextErrorTitle = 7902;
constexpr int kTextNotFound = 8730;
constexpr int kTextSuggestions = 8731;
constexpr int kTextChange = 8732;
constexpr int kTextChangeAll = 8733;
constexpr int kTextIgnore = 8734;
constexpr int kTextIgnoreAll = 8735;
constexpr int kTextLanguage = 8736;
constexpr int kTextStop = 8737;
constexpr int kTextCaption = 8738;
constexpr int kTextAdd = 8739;
constexpr int kTextStart = 8757;
constexpr int kTextNoSuggestions = 8758;
constexpr int kTextChangeTo = 8759;
constexpr int kTextComplete = 8760;
const char* const kProgramName = "Vitabrook";

constexpr std::array<int, 5> kWordButtons = {kTextChange, kTextChangeAll, kTextIgnore, kTextIgnoreAll, kTextAdd};

void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

CSpellChecker::CSpellChecker(SpellDocument& document, const foundation::TextTable& texts,
                             const LexiconCatalog& catalog, QWidget* parent, ShowMessage showMessage)
    : QDialog(parent),
      m_document(document),
      m_texts(texts),
      m_catalog(catalog),
      m_engine(std::make_unique<HunspellEngine>()),
      m_session(*m_engine, document),
      m_savedSelection(document.Selection()),
      m_installed(catalog.InstalledLanguages()),
      m_showMessage(showMessage ? std::move(showMessage) : ShowMessageBox),
      m_languages(new QComboBox(this)),
      m_notFound(new QLineEdit(this)),
      m_changeTo(new QLineEdit(this)),
      m_suggestions(new QListWidget(this)) {
    setWindowTitle(text(kTextCaption));
    setModal(true);
    m_notFound->setReadOnly(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(text(kTextNotFound), this), 0, 0);
    fields->addWidget(m_notFound, 0, 1);
    fields->addWidget(new QLabel(text(kTextChangeTo), this), 1, 0);
    fields->addWidget(m_changeTo, 1, 1);
    fields->addWidget(new QLabel(text(kTextSuggestions), this), 2, 0, Qt::AlignTop);
    fields->addWidget(m_suggestions, 2, 1);
    fields->addWidget(new QLabel(text(kTextLanguage), this), 3, 0);
    fields->addWidget(m_languages, 3, 1);

    auto* buttons = new QVBoxLayout;
    for (int number : {kTextStart, kTextChange, kTextChangeAll, kTextIgnore, kTextIgnoreAll, kTextAdd, kTextStop}) {
        auto* button = new QPushButton(text(number), this);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        m_buttons.emplace_back(number, button);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    auto on = [this](int number, auto step) {
        connect(button(number), &QPushButton::clicked, this, [this, step] {
            if (!ready()) return dictionaryMissing();
            follow(step());
        });
    };
    on(kTextChange, [this] { return m_session.Change(m_changeTo->text().toStdString()); });
    on(kTextChangeAll, [this] { return m_session.ChangeAll(m_changeTo->text().toStdString()); });
    on(kTextIgnore, [this] { return m_session.Ignore(); });
    on(kTextIgnoreAll, [this] { return m_session.IgnoreAll(); });
    on(kTextAdd, [this] { return m_session.Add(); });
    connect(button(kTextStart), &QPushButton::clicked, this, &CSpellChecker::start);
    connect(button(kTextStop), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_suggestions, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_changeTo->setText(item->text()); });

    for (const Language& language : m_installed) m_languages->addItem(QString::fromStdString(language.name));
    connect(m_languages, &QComboBox::activated, this, &CSpellChecker::chooseLanguage);
    int english = m_languages->findText(QString::fromStdString(std::string(kDefaultLanguage)));
    if (english >= 0) m_languages->setCurrentIndex(english);
    chooseLanguage(m_languages->currentIndex());

    setWordButtonsEnabled(false);
    m_suggestions->setEnabled(false);
    m_document.SetCaret(0);
}

CSpellChecker::~CSpellChecker() = default;

QPushButton* CSpellChecker::button(int textNumber) const {
    for (const auto& [number, button] : m_buttons) {
        if (number == textNumber) return button;
    }
    return nullptr;
}

QString CSpellChecker::text(int number) const { return QString::fromStdString(m_texts.Text(number)); }

void CSpellChecker::message(MessageKind kind, const QString& title, int textNumber) {
    m_showMessage(this, kind, title, text(textNumber));
}

void CSpellChecker::dictionaryMissing() { message(MessageKind::Error, text(kTextErrorTitle), kTextNoDictionary); }

void CSpellChecker::chooseLanguage(int index) {
    m_engine->Close();
    std::optional<Dictionary> dictionary;
    if (index >= 0 && static_cast<std::size_t>(index) < m_installed.size()) {
        dictionary = m_catalog.DictionaryFor(m_installed[static_cast<std::size_t>(index)]);
    }
    if (!dictionary || !m_engine->Open(*dictionary, m_catalog.UserDictionary())) {
        dictionaryMissing();
    }
}

void CSpellChecker::setWordButtonsEnabled(bool on) {
    for (int number : kWordButtons) button(number)->setEnabled(on);
}

void CSpellChecker::start() {
    if (!ready()) return dictionaryMissing();
    setWordButtonsEnabled(true);
    follow(m_session.Start());
}

void CSpellChecker::follow(SpellCheckSession::Step step) {
    switch (step) {
        case SpellCheckSession::Step::ShowWord:
            button(kTextStart)->setEnabled(false);
            showWord();
            return;
        case SpellCheckSession::Step::Complete:
            accept();
            message(MessageKind::Information, kProgramName, kTextComplete);
            return;
        case SpellCheckSession::Step::NoDictionary:
            dictionaryMissing();
            return;
    }
}

void CSpellChecker::showWord() {
    m_notFound->setText(QString::fromStdString(m_session.CurrentWord()));
    m_suggestions->clear();
    for (const std::string& suggestion : m_session.Suggestions()) {
        m_suggestions->addItem(QString::fromStdString(suggestion));
    }
    bool none = m_session.Suggestions().empty();
    if (none) m_suggestions->addItem(text(kTextNoSuggestions));
    m_suggestions->setEnabled(!none);
    m_changeTo->setText(QString::fromStdString(m_session.ChangeTo()));
}

// Closing by any way: the engine is closed and the selection put back.
void CSpellChecker::done(int result) {
    m_engine->Close();
    m_document.Select(m_savedSelection);
    QDialog::done(result);
}

}  // namespace vb::spelling::ui
