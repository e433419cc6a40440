// The career information wizard: CPersonalInfoController builds the nine
// pages on the wizard host, offers them small operations on the fields of
// shelf 0 of the career record and decides what Stop and Finish mean (the
// record file changes only on Finish or on Stop answered with Yes).
//
// The controller owns its pages, the host window and the help window; the
// career record (CPersonalInfo) belongs to the caller and must outlive the
// controller. Only one wizard runs at a time (see CareerWizardSlot).
#pragma once

#include "career/personal_info.h"
#include "help/ui/texts.h"
#include "wizard/ui/wizard.h"
#include "wizard/wizard_protocol.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vb::help {
class CHelp;
}

namespace vb::career::ui {

class CVRepeatableFieldNavigator;
class CPersonalInfoPageBase;

// Boxes an advisor may watch (the per-box rule hook).
enum class WatchedBox { Profile, Honors, Activities, InternationalExposure };

class CPersonalInfoController final : public QObject, public wizard::IWizardController {
    Q_OBJECT
public:
    // helpFolder: the folder holding "PersonalInfo/"; the pages are written
    // there when missing.
    CPersonalInfoController(help::UiTexts uiText, CPersonalInfo& info, QString helpFolder, QObject* parent = nullptr);
    ~CPersonalInfoController() override;

    // Builds the host and the nine pages and shows step 1.
    void Create(bool helpAutoOn = false);

    isis::Space& InfoSpace() { return m_info.Space(); }
    // Changes the record on shelf 0.
    void EditShelf(const std::function<void(isis::Record&)>& edit);
    help::CHelp* Help() const;
    // The program's texts, for the pages.
    const help::UiTexts& uiText() const { return m_uiText; }
    CPersonalInfoPageBase* Page(int step) const;

    // IWizardController
    wizard::CWizard* WizardContainer() const override { return m_wizard; }
    long long hWndWizard() const override { return m_hWnd; }
    void beforeUILoad() override;
    bool beforeStep(int) override { return true; }
    void afterStep() override {}
    bool onCancel() override;
    void onRequestHelp() override;
    void onTerminate() override;
    void updateHelp(const std::string& url) override;

    // Field operations on shelf 0 (texts as the user sees them).
    QString getNonRepField(isis::Tag tag) const;
    void SaveNonRepField(isis::Tag tag, const QString& text);
    QStringList getSimpleRepField(isis::Tag tag) const;
    void saveSimpleRepField(const QString& text, isis::Tag tag);
    // One multi-line box <-> the ten hidden achievement boxes (^q … ^z).
    static void showAchievements(QPlainTextEdit& target, const std::vector<QLineEdit*>& boxes);
    static void saveAchievements(const QString& text, const std::vector<QLineEdit*>& boxes);
    static void ActivatePictureBox(QLabel& image, int n);
    static void DeactivatePictureBox(QLabel& image, int n);
    void processChange(CVRepeatableFieldNavigator& navigator, QLabel& image, int n);
    // The blue "How to enter a new …" link on label.
    void makeExplainRepFieldNav(const QString& singular, const QString& plural, QLabel& label, int fontSize);

    // Raised once when the wizard closes: true when the record was saved.
    std::function<void(bool saved)> PersonalInfoChanged;
    // Refreshes the main window (career report) after the wizard.
    std::function<void()> RefreshMainWindow;
    // The help window's "Warn me whenever I make a mistake" setting.
    std::function<bool()> ReadWarnSetting;
    std::function<void(bool)> StoreWarnSetting;
    // Connects the advisor to the help window before it loads its pages.
    std::function<void(help::CHelp&)> ConnectAdvice;
    // The per-box rule hook: called once per watched box when its page loads.
    std::function<void(WatchedBox, QPlainTextEdit&)> WatchBox;
    // Asks "save the changes?"; the default shows the Yes/No question.
    std::function<bool()> AskToSave;
    // Shows a problem that does not stop the wizard (the record could not be
    // read again or changed, its help pages could not be written); the
    // default shows a warning box.
    std::function<void(const QString& message)> ReportProblem;

    QString helpUrl(const QString& page, const QString& anchor = {}) const;
    // Shows a problem through ReportProblem (or its warning box).
    void reportProblem(const QString& message);

private:
    void place();
    void save();

    help::UiTexts m_uiText;
    CPersonalInfo& m_info;
    QString m_helpFolder;
    QPointer<wizard::CWizard> m_wizard;
    long long m_hWnd = 0;
    std::unique_ptr<help::CHelp> m_help;
    std::vector<std::unique_ptr<CPersonalInfoPageBase>> m_pages;
    bool m_closed = false;
};

// The program's one career wizard. Its owner (the shell) starts the wizard
// through it and answers for it whether the wizard is open: other wizards
// that read the career record wait for it to finish. The controller deletes
// itself once its window has closed.
class CareerWizardSlot {
public:
    explicit CareerWizardSlot(help::UiTexts uiText) : m_uiText(uiText) {}

    // Starts the wizard for info unless one is already open (that one is
    // raised). onClosed runs after the wizard closed, with whether it saved.
    // prepare sets the new controller's hooks before it builds the wizard.
    CPersonalInfoController* Run(CPersonalInfo& info, const QString& helpFolder, bool helpAutoOn,
                                 std::function<void(bool saved)> onClosed,
                                 const std::function<void(CPersonalInfoController&)>& prepare = {});
    // Whether the wizard window is open.
    bool IsOpen() const;

private:
    help::UiTexts m_uiText;
    QPointer<CPersonalInfoController> m_running;
};

// Writes the wizard's help pages into helpFolder/PersonalInfo when missing.
// Empty when every page is there, else a message naming the page (or
// folder) that could not be written and why; no partial page is left.
QString WriteCareerHelpPages(const help::UiTexts& uiText, const QString& helpFolder);

}  // namespace vb::career::ui
