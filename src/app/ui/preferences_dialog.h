// CPreferences: Tools > "&Preferences...". Tabs for the general settings
// (sound, wizard help, tips), résumé creation (order of jobs), cover-letter
// creation (emphasis), documents (own word processor, spelling language),
// e-mail (the outgoing mail server) and companies (the company database
// file). Every change is written to the settings store the moment it is
// made, through the AppSettings the caller hands over; closing the dialog
// only closes it. The mail password goes to the keyring, never to the store.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <QStringList>

#include "app/app_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vb::mail::ui {
class PasswordKeyring;
}

namespace vb::app::ui {

using mail::ui::PasswordKeyring;

struct PreferencesChoices {
    QStringList spellingLanguages;      // the languages that can be chosen
    PasswordKeyring* keyring = nullptr; // none: no keyring, the password is asked each time
};

class CPreferences : public QDialog {
    Q_OBJECT
public:
    CPreferences(help::UiTexts uiText, AppSettings& settings, PreferencesChoices choices, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    // Puts back the recommended value of every setting the first three tabs show.
    void useRecommendedSettings();

signals:
    // The Help button: the help page to open.
    void helpRequested(const QString& page);

private:
    QWidget* buildGeneralTab();
    QWidget* buildResumeTab();
    QWidget* buildCoverLetterTab();
    QWidget* buildDocumentsTab();
    QWidget* buildMailTab();
    QWidget* buildCompaniesTab();
    // An "On (recommended setting)" / "Off" pair for a flag.
    QWidget* onOffChoice(int caption, const char* setting, const char* objectName);
    void showValues();
    void storePassword();
    void updatePasswordBox();

    help::UiTexts m_uiText;
    AppSettings& m_settings;
    PreferencesChoices m_choices;
    QTabWidget* m_tabs = nullptr;
    QList<QPair<QButtonGroup*, const char*>> m_onOff;
    QButtonGroup* m_jobOrder = nullptr;
    QCheckBox* m_emphasis = nullptr;
    QCheckBox* m_ownEditor = nullptr;
    QLineEdit* m_editorCommand = nullptr;
    QPushButton* m_editorBrowse = nullptr;
    QComboBox* m_spelling = nullptr;
    QLineEdit* m_smtpHost = nullptr;
    QSpinBox* m_smtpPort = nullptr;
    QComboBox* m_smtpSecurity = nullptr;
    QLineEdit* m_smtpUser = nullptr;
    QLineEdit* m_smtpPassword = nullptr;
    QLabel* m_passwordNote = nullptr;
    QLineEdit* m_companyDatabase = nullptr;
    bool m_showing = false;  // values being shown, not changed by the user
};

}  // namespace vb::app::ui
