// CShell runs the program's start-up around the main window and its
// shut-down: it owns the window for the run and uses the window-less
// start-up layer (GApp) for locations, files, settings and recent packages.
// Failures that end the program are reported through reportError (an
// error box unless a test replaces it); Start then answers false.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/g_app.h"
#include "app/ui/command_line.h"
#include "career/career_report.h"
#include "career/personal_info.h"
#include "document/ui/rtf_error_dialog.h"
#include "company/company_db.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "help/ui/texts.h"
#include "isis/isis_application.h"
#include "package/dispatch.h"
#include "printing/address_list.h"
#include "printing/labels.h"
#include "printing/package_print.h"
#include "spelling/lexicon_catalog.h"

namespace vb::career::ui {
class CareerWizardSlot;
}
namespace vb::help {
class HelpPageOpener;
}
namespace vb::mail::ui {
class PasswordKeyring;
class MailPackage;
class DispatchMailPackage;
class CEmailView;
struct SendByEmailChoices;
}

namespace vb::app::ui {

class FMain;
class CSplash;
class CareerAdvisor;
class CTip;
class CPreferences;
using mail::ui::PasswordKeyring;
class CompanyViews;
class NewPackageLauncher;
class PackageViews;

class CShell : public QObject {
    Q_OBJECT
public:
    // texts is the table app was made with; app and texts outlive the shell,
    // and every setting goes through app.settings().
    CShell(GApp& app, const foundation::TextTable& texts, QObject* parent = nullptr);
    ~CShell() override;

    // title, text of an error box.
    std::function<void(const QString&, const QString&)> reportError;
    // When false the splash window is not shown (tests, screenshots).
    bool showSplash = true;
    // Run instead of the modal loop of the tip and preferences dialogs, when
    // set (tests drive the dialogs from here; they close it themselves).
    std::function<void(CTip&)> tipShown;
    std::function<void(CPreferences&)> preferencesShown;
    // Called once the new-package launcher exists, before the command line
    // runs (tests set its dialogs and messages here).
    std::function<void(NewPackageLauncher&)> newPackagesReady;
    // The company database given with --company-db PATH (path without
    // extension); empty: the "sCompanyDatabase" setting, else the edition's
    // location text, else none.
    std::filesystem::path companyDatabaseOption;

    // A package the Send command sends instead of the open one (tests); it
    // outlives its time here. Null: the open package.
    void setMailPackage(const mail::ui::MailPackage* package) { m_mailPackage = package; }
    // Sending the open package by e-mail (nothing when none is open); the
    // compose window, or null when nothing opened. Tests put their own
    // answers to the questions in mailChoices.
    mail::ui::CEmailView* sendByEmail();
    std::function<void(mail::ui::SendByEmailChoices&)> mailChoices;

    // The start-up sequence; false when the program must end.
    bool Start(const std::string& commandLine);

    FMain* window() const { return m_window.get(); }
    // The record-store engine of the run (after a successful Start).
    isis::IsisApplication* engine() const { return m_engine.get(); }
    // The career information of the run (after a successful Start).
    career::CPersonalInfoComposite* careerInfo() const { return m_career.get(); }
    // The label sheet types of the run (after a successful Start).
    printing::CLabels* labels() const { return m_labels.get(); }
    // The company database of the run: the full one or the null object.
    company::ICompanyDB* companyDatabase() const { return m_companyDb.get(); }
    // The window's company views; null without a company database.
    CompanyViews* companyViews() const { return m_companyViews.get(); }
    // The new-package wizard's roads: the start dialog's wizards and
    // "-jfcpkg FILE" (after a successful Start).
    NewPackageLauncher* newPackages() const { return m_newPackages.get(); }
    // The presentation package of the run and the window's package views.
    package::CDispatch* dispatch() const { return m_dispatch.get(); }
    PackageViews* packageViews() const { return m_packageViews.get(); }
    // The option the command line asked for.
    StartOption startOption() const { return m_option; }

private:
    void setUpWindow();
    void connectWordProcessorSetting();
    void processCommandLine(const std::string& commandLine);
    void shutDown();
    // Opens the career record when needed and starts (or raises) the career wizard.
    void runCareerWizard();

    void openCareerInformation();
    void openLabels();
    // The tip of the day; Tools > Preferences.
    void showTip();
    void showPreferences();
    QStringList recentPackageNames() const;
    // Start-up: the company database named by the option, the setting or the
    // edition; false (after an error box) when one is named and cannot open.
    bool openCompanyDatabase();

    GApp& m_app;
    const foundation::TextTable& m_texts;
    help::UiTexts m_uiText;
    foundation::SystemClock m_clock;
    std::unique_ptr<isis::IsisApplication> m_engine;
    std::unique_ptr<career::CPersonalInfoComposite> m_career;
    std::unique_ptr<document::CRtfErrorDialog> m_rtfErrorDialog;  // before the report that uses it
    std::unique_ptr<career::CareerReport> m_careerReport;
    std::unique_ptr<spelling::LexiconCatalog> m_lexicons;
    std::unique_ptr<printing::CLabels> m_labels;
    std::unique_ptr<printing::CFakeAddressList> m_sampleAddresses;
    std::unique_ptr<CareerAdvisor> m_advisor;  // made at the first career wizard
    std::unique_ptr<career::ui::CareerWizardSlot> m_careerWizard;
    std::unique_ptr<company::ICompanyDB> m_companyDb;
    // The package and its views outlive the window, whose label sample shows their addresses.
    foundation::EnglishDateFormatter m_dates;
    std::unique_ptr<package::PackageStore> m_packageStore;
    std::unique_ptr<package::CDispatch> m_dispatch;
    std::unique_ptr<printing::IPackageDocuments> m_packageDocuments;  // what Print prints of the open package
    std::unique_ptr<PackageViews> m_packageViews;
    std::unique_ptr<FMain> m_window;
    std::unique_ptr<CompanyViews> m_companyViews;
    std::unique_ptr<CSplash> m_splash;
    std::unique_ptr<help::HelpPageOpener> m_help;
    std::unique_ptr<NewPackageLauncher> m_newPackages;
    std::unique_ptr<PasswordKeyring> m_keyring;  // made at the first Preferences or Send
    const mail::ui::MailPackage* m_mailPackage = nullptr;
    std::unique_ptr<mail::ui::DispatchMailPackage> m_dispatchMail;  // the open package as Send sees it
    StartOption m_option = StartOption::None;
};

}  // namespace vb::app::ui
