#include "app/ui/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/setting_change.h"
#include "mail/ui/password_keyring.h"

namespace vb::app::ui {
namespace {

constexpr int kTextCaption = 30700, kTextGeneral = 30701, kTextResume = 30702, kTextCoverLetter = 30703;
constexpr int kTextRecommended = 30704, kTextSound = 30705, kTextWizardHelp = 30706, kTextTips = 30707;
constexpr int kTextRecommendedMark = 30708, kTextOn = 30709, kTextOff = 30710;
constexpr int kTextLatestFirst = 30711, kTextAsEntered = 30712, kTextJobOrder = 30713, kTextEmphasis = 30714;
constexpr int kTextJobOrderHelp = 8205, kTextEmphasisHelp = 8207;
constexpr int kTextDocuments = 30715, kTextWordProcessor = 30716, kTextOwnEditor = 30717, kTextCommand = 30718;
constexpr int kTextBrowse = 30719, kTextEditorHelp = 30720, kTextSpelling = 30721, kTextSpellingLanguage = 30722;
constexpr int kTextMail = 30723, kTextMailServer = 30724, kTextServer = 30725, kTextPort = 30726;
constexpr int kTextSecurity = 30727, kTextStartTls = 30728, kTextImplicitTls = 30729, kTextUser = 30730;
constexpr int kTextPassword = 30731, kTextPasswordKept = 30732, kTextNoKeyring = 30733, kTextPasswordSaved = 30734;
constexpr int kTextPasswordFailed = 30735, kTextCompanies = 30736, kTextCompanyDatabase = 30737;
constexpr int kTextCompanyHelp = 30738, kTextChooseCompany = 30739, kTextCompanyFilter = 30740;
constexpr int kTextChooseEditor = 30741, kTextCompanyNextStart = 30742, kTextProgramsFilter = 30743;

constexpr int kLatestFirst = 0, kAsEntered = 1;

// "nil" is the stored form of "no command".
constexpr const char* kNoCommand = "nil";

QLabel* explanation(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
    return label;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CPreferences::CPreferences(help::UiTexts uiText, AppSettings& settings, PreferencesChoices choices, QWidget* parent)
    : QDialog(parent), m_uiText(uiText), m_settings(settings), m_choices(std::move(choices)) {
    setObjectName(QStringLiteral("CPreferences"));
    setWindowTitle(m_uiText(kTextCaption));
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildGeneralTab(), m_uiText(kTextGeneral));
    m_tabs->addTab(buildResumeTab(), m_uiText(kTextResume));
    m_tabs->addTab(buildCoverLetterTab(), m_uiText(kTextCoverLetter));
    m_tabs->addTab(buildDocumentsTab(), m_uiText(kTextDocuments));
    m_tabs->addTab(buildMailTab(), m_uiText(kTextMail));
    m_tabs->addTab(buildCompaniesTab(), m_uiText(kTextCompanies));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    auto* recommended = buttons->addButton(m_uiText(kTextRecommended), QDialogButtonBox::ResetRole);
    recommended->setObjectName(QStringLiteral("cmdRecommended"));
    connect(recommended, &QPushButton::clicked, this, &CPreferences::useRecommendedSettings);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto help = [this] { emit helpRequested(QStringLiteral("CPreferences.html")); };
    connect(buttons, &QDialogButtonBox::helpRequested, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
    // Wide enough for every tab to show without scroll arrows.
    setMinimumWidth(m_tabs->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left() + 8);
    showValues();
}

QWidget* CPreferences::onOffChoice(int caption, const char* setting, const char* objectName) {
    auto* box = new QGroupBox(m_uiText(caption));
    box->setObjectName(QString::fromLatin1(objectName));
    auto* row = new QHBoxLayout(box);
    auto* on = new QRadioButton(m_uiText(kTextOn) + m_uiText(kTextRecommendedMark), box);
    auto* off = new QRadioButton(m_uiText(kTextOff), box);
    on->setObjectName(QStringLiteral("on"));
    off->setObjectName(QStringLiteral("off"));
    auto* group = new QButtonGroup(box);
    group->addButton(on, 1);
    group->addButton(off, 0);
    row->addWidget(on);
    row->addWidget(off);
    row->addStretch();
    connect(group, &QButtonGroup::idClicked, this, [this, setting](int id) {
        ChangeSetting(m_settings, setting, std::int32_t{id});
    });
    m_onOff.append({group, setting});
    return box;
}

QWidget* CPreferences::buildGeneralTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(onOffChoice(kTextSound, "fSonidos", "grpSound"));
    layout->addWidget(onOffChoice(kTextWizardHelp, "fWizardHelpAutoOn", "grpWizardHelp"));
    layout->addWidget(onOffChoice(kTextTips, "fTrucos", "grpTips"));
    layout->addStretch();
    return tab;
}

QWidget* CPreferences::buildResumeTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* box = new QGroupBox(m_uiText(kTextJobOrder), tab);
    box->setObjectName(QStringLiteral("grpJobOrder"));
    auto* column = new QVBoxLayout(box);
    auto* latest = new QRadioButton(m_uiText(kTextLatestFirst) + m_uiText(kTextRecommendedMark), box);
    auto* entered = new QRadioButton(m_uiText(kTextAsEntered), box);
    latest->setObjectName(QStringLiteral("latestFirst"));
    entered->setObjectName(QStringLiteral("asEntered"));
    m_jobOrder = new QButtonGroup(box);
    m_jobOrder->addButton(latest, kLatestFirst);
    m_jobOrder->addButton(entered, kAsEntered);
    column->addWidget(latest);
    column->addWidget(entered);
    column->addWidget(explanation(m_uiText(kTextJobOrderHelp), box));
    // Latest first sorts the jobs newest first; "as entered" leaves the
    // grouped list in the user's order and the dated list oldest first.
    connect(m_jobOrder, &QButtonGroup::idClicked, this, [this](int id) {
        const std::int32_t latestFirst = id == kLatestFirst ? 1 : 0;
        ChangeSetting(m_settings, "fChronoReversed", latestFirst);
        ChangeSetting(m_settings, "fSortWorkExperience", latestFirst);
        ChangeSetting(m_settings, "fSortWorkExperienceReversed", std::int32_t{0});
    });
    layout->addWidget(box);
    layout->addStretch();
    return tab;
}

QWidget* CPreferences::buildCoverLetterTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    m_emphasis = new QCheckBox(m_uiText(kTextEmphasis), tab);
    m_emphasis->setObjectName(QStringLiteral("chkEmphasize"));
    connect(m_emphasis, &QCheckBox::clicked, this, [this](bool on) {
        ChangeSetting(m_settings, "fEmphasizeCoverLetter", std::int32_t{on ? 1 : 0});
    });
    layout->addWidget(m_emphasis);
    layout->addWidget(explanation(m_uiText(kTextEmphasisHelp), tab));
    layout->addStretch();
    return tab;
}

QWidget* CPreferences::buildDocumentsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);

    auto* editorBox = new QGroupBox(m_uiText(kTextWordProcessor), tab);
    auto* editorLayout = new QVBoxLayout(editorBox);
    m_ownEditor = new QCheckBox(m_uiText(kTextOwnEditor), editorBox);
    m_ownEditor->setObjectName(QStringLiteral("chkOwnEditor"));
    auto* commandRow = new QHBoxLayout;
    m_editorCommand = new QLineEdit(editorBox);
    m_editorCommand->setObjectName(QStringLiteral("txtEditorCommand"));
    m_editorCommand->setPlaceholderText(QStringLiteral("libreoffice --writer"));
    m_editorBrowse = new QPushButton(m_uiText(kTextBrowse), editorBox);
    commandRow->addWidget(new QLabel(m_uiText(kTextCommand), editorBox));
    commandRow->addWidget(m_editorCommand, 1);
    commandRow->addWidget(m_editorBrowse);
    editorLayout->addWidget(m_ownEditor);
    editorLayout->addLayout(commandRow);
    editorLayout->addWidget(explanation(m_uiText(kTextEditorHelp), editorBox));
    layout->addWidget(editorBox);

    const auto commandEnabled = [this](bool on) {
        m_editorCommand->setEnabled(on);
        m_editorBrowse->setEnabled(on);
    };
    connect(m_ownEditor, &QCheckBox::toggled, this, commandEnabled);
    connect(m_ownEditor, &QCheckBox::clicked, this, [this](bool on) {
        ChangeSetting(m_settings, "fUserDefinedExternalEditor", std::int32_t{on ? 1 : 0});
    });
    const auto storeCommand = [this] {
        const QString command = m_editorCommand->text().trimmed();
        ChangeSetting(m_settings, "sUserDefinedExternalEditor",
                      command.isEmpty() ? std::string(kNoCommand) : command.toStdString());
    };
    connect(m_editorCommand, &QLineEdit::textEdited, this, storeCommand);
    connect(m_editorBrowse, &QPushButton::clicked, this, [this, storeCommand] {
        const QString program = QFileDialog::getOpenFileName(this, m_uiText(kTextChooseEditor),
                                                             QStringLiteral("/usr/bin"), m_uiText(kTextProgramsFilter));
        if (program.isEmpty()) return;
        // A program path with blanks is quoted, so the command splits back into it.
        m_editorCommand->setText(program.contains(u' ') ? u'"' + program + u'"' : program);
        storeCommand();
    });

    auto* spellingBox = new QGroupBox(m_uiText(kTextSpelling), tab);
    auto* spellingLayout = new QFormLayout(spellingBox);
    m_spelling = new QComboBox(spellingBox);
    m_spelling->setObjectName(QStringLiteral("cboSpellingLanguage"));
    m_spelling->addItems(m_choices.spellingLanguages);
    spellingLayout->addRow(m_uiText(kTextSpellingLanguage), m_spelling);
    connect(m_spelling, &QComboBox::activated, this, [this](int) {
        ChangeSetting(m_settings, "sSpellingLanguage", m_spelling->currentText().toStdString());
    });
    layout->addWidget(spellingBox);
    layout->addStretch();
    return tab;
}

QWidget* CPreferences::buildMailTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* box = new QGroupBox(m_uiText(kTextMailServer), tab);
    auto* form = new QFormLayout(box);
    m_smtpHost = new QLineEdit(box);
    m_smtpHost->setObjectName(QStringLiteral("txtSmtpHost"));
    m_smtpHost->setPlaceholderText(QStringLiteral("smtp.example.com"));
    m_smtpPort = new QSpinBox(box);
    m_smtpPort->setObjectName(QStringLiteral("spnSmtpPort"));
    m_smtpPort->setRange(1, 65535);
    m_smtpSecurity = new QComboBox(box);
    m_smtpSecurity->setObjectName(QStringLiteral("cboSmtpSecurity"));
    m_smtpSecurity->addItem(m_uiText(kTextStartTls), kSmtpStartTls);
    m_smtpSecurity->addItem(m_uiText(kTextImplicitTls), kSmtpImplicitTls);
    m_smtpUser = new QLineEdit(box);
    m_smtpUser->setObjectName(QStringLiteral("txtSmtpUser"));
    m_smtpPassword = new QLineEdit(box);
    m_smtpPassword->setObjectName(QStringLiteral("txtSmtpPassword"));
    m_smtpPassword->setEchoMode(QLineEdit::Password);
    m_passwordNote = new QLabel(box);
    m_passwordNote->setObjectName(QStringLiteral("lblPasswordNote"));
    m_passwordNote->setWordWrap(true);
    form->addRow(m_uiText(kTextServer), m_smtpHost);
    form->addRow(m_uiText(kTextPort), m_smtpPort);
    form->addRow(m_uiText(kTextSecurity), m_smtpSecurity);
    form->addRow(m_uiText(kTextUser), m_smtpUser);
    form->addRow(m_uiText(kTextPassword), m_smtpPassword);
    form->addRow(QString(), m_passwordNote);
    layout->addWidget(box);
    layout->addStretch();

    connect(m_smtpHost, &QLineEdit::textEdited, this, [this](const QString& host) {
        ChangeSetting(m_settings, "sSmtpHost", host.trimmed().toStdString());
        updatePasswordBox();
    });
    connect(m_smtpPort, &QSpinBox::valueChanged, this, [this](int port) {
        if (!m_showing) ChangeSetting(m_settings, "ordSmtpPort", std::int32_t{port});
    });
    connect(m_smtpSecurity, &QComboBox::activated, this, [this](int index) {
        const std::int32_t security = m_smtpSecurity->itemData(index).toInt();
        ChangeSetting(m_settings, "ordSmtpSecurity", security);
        // The usual port of each kind, unless the user chose another one.
        const int port = m_smtpPort->value();
        if (port == 587 || port == 465) m_smtpPort->setValue(security == kSmtpImplicitTls ? 465 : 587);
    });
    connect(m_smtpUser, &QLineEdit::textEdited, this, [this](const QString& user) {
        ChangeSetting(m_settings, "sSmtpUser", user.trimmed().toStdString());
        updatePasswordBox();
    });
    connect(m_smtpPassword, &QLineEdit::editingFinished, this, &CPreferences::storePassword);
    return tab;
}

void CPreferences::updatePasswordBox() {
    // The keyring keeps one password per server and user, so both come first.
    m_smtpPassword->setEnabled(!m_smtpHost->text().trimmed().isEmpty() && !m_smtpUser->text().trimmed().isEmpty());
}

void CPreferences::storePassword() {
    const QString password = m_smtpPassword->text();
    if (password.isEmpty()) return;
    m_smtpPassword->clear();
    if (!m_choices.keyring) {
        m_passwordNote->setText(m_uiText(kTextNoKeyring));
        return;
    }
    const QString key = PasswordKeyring::keyFor(m_smtpHost->text(), m_smtpUser->text());
    m_choices.keyring->store(
        key, password, [uiText = m_uiText, note = QPointer<QLabel>(m_passwordNote)](bool ok, const QString& error) {
            if (!note) return;
            note->setText(ok ? uiText(kTextPasswordSaved)
                             : uiText(kTextPasswordFailed, error) + u'\n' + uiText(kTextNoKeyring));
        });
}

QWidget* CPreferences::buildCompaniesTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    m_companyDatabase = new QLineEdit(tab);
    m_companyDatabase->setObjectName(QStringLiteral("txtCompanyDatabase"));
    auto* browse = new QPushButton(m_uiText(kTextBrowse), tab);
    row->addWidget(new QLabel(m_uiText(kTextCompanyDatabase), tab));
    row->addWidget(m_companyDatabase, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(explanation(m_uiText(kTextCompanyHelp), tab));
    layout->addWidget(explanation(m_uiText(kTextCompanyNextStart), tab));
    layout->addStretch();

    const auto store = [this] {
        ChangeSetting(m_settings, "sCompanyDatabase", m_companyDatabase->text().trimmed().toStdString());
    };
    connect(m_companyDatabase, &QLineEdit::textEdited, this, store);
    connect(browse, &QPushButton::clicked, this, [this, store] {
        const QString file =
            QFileDialog::getOpenFileName(this, m_uiText(kTextChooseCompany), QString(), m_uiText(kTextCompanyFilter));
        if (file.isEmpty()) return;
        m_companyDatabase->setText(file);
        store();
    });
    return tab;
}

void CPreferences::showValues() {
    m_showing = true;
    for (const auto& [group, setting] : m_onOff) group->button(m_settings.Flag(setting) ? 1 : 0)->setChecked(true);
    m_jobOrder->button(m_settings.Flag("fChronoReversed") ? kLatestFirst : kAsEntered)->setChecked(true);
    m_emphasis->setChecked(m_settings.Flag("fEmphasizeCoverLetter"));
    m_ownEditor->setChecked(m_settings.Flag("fUserDefinedExternalEditor"));
    m_editorCommand->setEnabled(m_ownEditor->isChecked());
    m_editorBrowse->setEnabled(m_ownEditor->isChecked());
    const std::string command = m_settings.Text("sUserDefinedExternalEditor");
    m_editorCommand->setText(command == kNoCommand ? QString() : qt(command));
    const QString language = qt(m_settings.Text("sSpellingLanguage"));
    if (m_spelling->findText(language) < 0) m_spelling->addItem(language);
    m_spelling->setCurrentText(language);
    m_smtpHost->setText(qt(m_settings.Text("sSmtpHost")));
    m_smtpPort->setValue(m_settings.Number("ordSmtpPort"));
    const int security = m_smtpSecurity->findData(m_settings.Number("ordSmtpSecurity"));
    m_smtpSecurity->setCurrentIndex(security < 0 ? 0 : security);
    m_smtpUser->setText(qt(m_settings.Text("sSmtpUser")));
    updatePasswordBox();
    m_passwordNote->setText(m_uiText(m_choices.keyring ? kTextPasswordKept : kTextNoKeyring));
    m_companyDatabase->setText(qt(m_settings.Text("sCompanyDatabase")));
    m_showing = false;
}

void CPreferences::useRecommendedSettings() {
    for (const char* setting : {"fSonidos", "fWizardHelpAutoOn", "fTrucos", "fEmphasizeCoverLetter"}) {
        ChangeSetting(m_settings, setting, *FindSetting(setting)->defaultValue);
    }
    ChangeSetting(m_settings, "fChronoReversed", std::int32_t{1});
    ChangeSetting(m_settings, "fSortWorkExperience", std::int32_t{1});
    ChangeSetting(m_settings, "fSortWorkExperienceReversed", std::int32_t{0});
    showValues();
}

}  // namespace vb::app::ui
