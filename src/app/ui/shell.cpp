#include "app/ui/shell.h"

#include "app/ui/document_commands.h"
#include "career/ui/personal_info_controller.h"

#include <QApplication>
#include <QDateTime>
#include <random>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

#include "app/recent_packages.h"
#include "app/ui/package_views.h"
#include "app/open_command.h"
#include "app/tips.h"
#include "app/ui/career_advisor.h"
#include "app/ui/company_views.h"
#include "app/ui/mail_services.h"
#include "app/ui/main_window.h"
#include "app/ui/new_package_launcher.h"
#include "app/ui/preferences_dialog.h"
#include "app/ui/splash.h"
#include "app/ui/tip_dialog.h"
#include "mail/ui/password_keyring.h"
#include "printing/ui/package_documents.h"
#include "printing/ui/print_commands.h"
#include "career/old_version.h"
#include "help/ui/help_browser.h"
#include "help/ui/help_files.h"
#include "foundation/text_util.h"
#include "help/ui/texts.h"
#include "mail/ui/dispatch_mail_package.h"
#include "mail/ui/email_flow.h"
#include "printing/builtin_labels.h"
#include "spelling/ui/editor_spell_check.h"

namespace vb::app::ui {
namespace {

constexpr int kTextProgram = 30300;
constexpr int kTextOptionNotAvailable = 30511;
constexpr int kTextError = 7902;

QString qtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

TwipsRect storedGeometry(const AppSettings& settings) {
    return {settings.Number("ordMainLeft"), settings.Number("ordMainTop"), settings.Number("ordMainWidth"),
            settings.Number("ordMainHeight")};
}

// True when the packages folder holds at least one valid package.
bool anyPackage(const std::filesystem::path& packagesFolder) {
    const PackageFolderCheck isPackage(packagesFolder);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(packagesFolder, error)) {
        if (entry.is_directory(error) && isPackage.Exec(foundation::Variant(entry.path().filename().string()))) {
            return true;
        }
    }
    return false;
}

}  // namespace

CShell::CShell(GApp& app, const foundation::TextTable& texts, QObject* parent)
    : QObject(parent),
      m_app(app),
      m_texts(texts),
      m_uiText(texts),
      m_careerWizard(std::make_unique<career::ui::CareerWizardSlot>(m_uiText)) {
    reportError = [](const QString& title, const QString& text) {
        QMessageBox::critical(nullptr, title, text);
    };
}

CShell::~CShell() = default;

bool CShell::Start(const std::string& commandLine) {
    m_app.LoadLocations();
    const Locations& where = m_app.locations();

    // The data root is the program's working folder.
    std::error_code ignored;
    std::filesystem::create_directories(m_app.dataRoot(), ignored);
    QDir::setCurrent(qtPath(m_app.dataRoot()));

    if (showSplash) {
        m_splash = std::make_unique<CSplash>();
        m_splash->showNow();
    }
    const QString helpFolder = qtPath(where.HelpFolder());
    help::WriteHelpScriptLibrary(helpFolder);
    help::WriteHelpPages(helpFolder);

    // Stale caches, the field select table, the packages folder, the settings.
    if (const Status started = m_app.RunStartupSteps(); !started) {
        m_splash.reset();
        reportError(m_uiText(kTextProgram), QString::fromStdString(started.message()));
        return false;
    }

    // The record-store engine, logging failures to "isislog.txt" in the data root.
    m_engine = std::make_unique<isis::IsisApplication>(m_app.dataRoot());
    m_engine->setLogFile("isislog.txt");
    m_engine->setDebugLevel(1);
    // The tips come with the program; a database that cannot be made only
    // leaves the tip dialog without tips.
    (void)EnsureTipsDatabase(*m_engine, where.TipsDatabase());

    if (!openCompanyDatabase()) {
        m_splash.reset();
        return false;
    }
    openCareerInformation();
    openLabels();

    // No package object yet.
    setUpWindow();
    // A career record that can only be read is shown; the status line says why it cannot be saved.
    if (career::CPersonalInfo* record = m_career->ActiveRecord(); record && record->IsReadOnly())
        m_window->setStatusText(QString::fromStdString(record->ReadOnlyMessage()));
    if (m_splash) m_splash->finish(m_window.get());
    m_splash.reset();
    processCommandLine(commandLine);
    return true;
}

bool CShell::openCompanyDatabase() {
    std::filesystem::path base = companyDatabaseOption;
    if (base.empty()) base = m_app.settings().Text("sCompanyDatabase");
    if (base.empty()) base = m_app.locations().CompanyDatabase();
    if (base.empty()) {
        m_companyDb = std::make_unique<company::CCompanyDbNull>();
        return true;
    }
    auto database = std::make_unique<company::CCompanyDb>();
    std::mt19937 random(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    const Status opened = database->Create(base.is_absolute() ? base : m_app.dataRoot() / base, m_app.settings().Number("pOrden"), nullptr,
                                           [&random](int n) { return std::uniform_int_distribution<int>(1, n)(random); });
    if (!opened) {
        reportError(m_uiText(kTextError), QString::fromStdString(opened.message()));
        return false;
    }
    m_companyDb = std::move(database);
    return true;
}

void CShell::openCareerInformation() {
    // The one-time copy of the previous version's career record; a copy that
    // fails leaves the current record as it was and is tried again next time.
    (void)career::GOldVersion::Upgrade(*m_engine, m_app.settings());
    m_career = std::make_unique<career::CPersonalInfoComposite>(*m_engine, m_texts);
    for (const Error& error : m_career->OpenErrors()) {
        reportError(m_uiText(kTextProgram), QString::fromStdString(error.message));
    }
    // Design errors of the report go to the design-error dialog ("Ooops!").
    m_rtfErrorDialog = std::make_unique<document::CRtfErrorDialog>(m_texts);
    m_rtfErrorDialog->setSupportPage(qtPath(m_app.locations().HelpFolder() / "support.html"));
    m_careerReport = std::make_unique<career::CareerReport>(m_app.settings(), m_clock, m_texts, m_rtfErrorDialog.get());
    if (career::CPersonalInfo* record = m_career->ActiveRecord()) {
        record->SetReportBuilder([report = m_careerReport.get()](const isis::Record& stored) {
            return report->Build(stored);
        });
    }
}

// The external word processor's command: the user's own when one was
// named (Preferences or the Tools submenu), else the desktop's RTF editor.
void CShell::connectWordProcessorSetting() {
    DocumentCommands& commands = m_window->documentCommands();
    commands.wordProcessorCommand = [this] {
        const AppSettings& settings = m_app.settings();
        return QString::fromStdString(settings.Flag("fUserDefinedExternalEditor") ? settings.Text("sUserDefinedExternalEditor")
                                                                                    : settings.RtfOpenCommand());
    };
    commands.storeWordProcessorCommand = [this](const QString& command) {
        m_app.settings().SetFlag("fUserDefinedExternalEditor", true);
        m_app.settings().SetText("sUserDefinedExternalEditor", command.toStdString());
        ShellFacts changed = m_window->facts();
        changed.rtfEditorKnown = true;
        m_window->setFacts(changed);
    };
}

void CShell::openLabels() {
    // The label database ships as built-in records, written at the first
    // start. Without it the chooser is empty; the program runs on.
    const std::filesystem::path& path = m_app.locations().LabelsDatabase();
    (void)printing::EnsureLabelsDatabase(*m_engine, path);
    m_labels = std::make_unique<printing::CLabels>();
    (void)m_labels->Create(*m_engine, path);
    m_sampleAddresses = std::make_unique<printing::CFakeAddressList>(m_texts);
}

void CShell::setUpWindow() {
    const Locations& where = m_app.locations();
    ShellEnvironment environment;
    environment.helpFolder = qtPath(where.HelpFolder());
    environment.hasCompanyDatabase = !m_companyDb->IsNull();
    environment.hasGuide = where.HasGuide();
    environment.sounds = m_app.settings().Flag("fSonidos");
    m_window = std::make_unique<FMain>(m_uiText, environment);
    m_window->setUp();
    m_window->setLabelDisplay(*m_labels, *m_sampleAddresses);
    m_window->applyStoredGeometry(storedGeometry(m_app.settings()));

    ShellFacts facts;
    facts.recentPackages = recentPackageNames();
    facts.rtfEditorKnown = m_app.settings().HasRtfEditor() || m_app.settings().Flag("fUserDefinedExternalEditor");
    facts.packagesExist = anyPackage(where.PackagesFolder());
    facts.careerInfoEntered = m_career->ActiveRecord() && !m_career->IsEmpty();
    m_window->setFacts(facts);
    connectWordProcessorSetting();
    m_career->OnPersonalInfoChanged([this](career::CPersonalInfoComposite& career) {
        ShellFacts changed = m_window->facts();
        changed.careerInfoEntered = career.ActiveRecord() && !career.IsEmpty();
        m_window->setFacts(changed);
    });
    m_window->careerReport = [career = m_career.get()]() -> std::optional<QByteArray> {
        const auto rtf = career->Report();
        if (!rtf) return std::nullopt;
        return QByteArray::fromStdString(*rtf);
    };
    m_lexicons = std::make_unique<spelling::LexiconCatalog>(m_texts, where.LexiconFolder());
    m_window->checkSpelling = [this](editing::RichTextEditor& editor) {
        spelling::ui::CheckSpelling(editor, m_texts, *m_lexicons);
    };
    if (auto* database = dynamic_cast<company::CCompanyDb*>(m_companyDb.get())) {
        m_companyViews = std::make_unique<CompanyViews>(*m_window, *database);
        m_companyViews->orderChosen = [this](int order) { m_app.settings().SetNumber("pOrden", order); };
        database->SetObserver(m_companyViews.get());
    }
    m_packageStore = std::make_unique<package::PackageStore>(where.PackagesFolder());
    m_dispatch = std::make_unique<package::CDispatch>(
        package::DispatchServices{*m_packageStore, *m_companyDb, m_texts, m_clock, m_dates});
    m_packageViews = std::make_unique<PackageViews>(*m_window, *m_dispatch, *m_packageStore, m_app.recentPackages(), *m_companyDb);
    m_packageViews->setLabels(m_labels.get());
    m_dispatch->SetEvents(m_packageViews.get());
    m_dispatchMail = std::make_unique<mail::ui::DispatchMailPackage>(m_uiText, *m_dispatch);
    // Print with the package choice prints the open package on its label type.
    m_packageDocuments = std::make_unique<printing::ui::DispatchDocuments>(*m_dispatch);
    printing::ui::DocumentPrintCommands& print = *m_window->printCommands();
    print.openPackage = [this]() { return m_dispatch->HasValidDispatch() ? m_packageDocuments.get() : nullptr; };
    print.packageLabel = [this] {
        const printing::CLabel* label = printing::ui::PackageLabelType(*m_labels, *m_dispatch);
        return label ? *label : printing::CLabel{};
    };
    print.packagePrinted = [this](const printing::PackagePrintOutcome&) {
        m_dispatch->MarkPrinted();
        m_dispatch->NotifyFinishedPrinting();
    };
    connect(m_window.get(), &FMain::closing, this, &CShell::shutDown);
    connect(m_window.get(), &FMain::careerWizardRequested, this, &CShell::runCareerWizard);
    // Help pages go to the desktop's web browser, or to the program's own
    // help window when there is none.
    m_help = std::make_unique<help::HelpPageOpener>(
        m_uiText, environment.helpFolder, [] { return !XdgOpenCommandLookup().AssociatedOpenCommand("html").empty(); },
        [](const QUrl& url) { return QDesktopServices::openUrl(url); });
    connect(m_window.get(), &FMain::openExternal, this, [this](const QString& url) { m_help->openUrl(QUrl(url)); });
    connect(m_window.get(), &FMain::preferencesRequested, this, &CShell::showPreferences);
    connect(m_window.get(), &FMain::sendMailRequested, this, &CShell::sendByEmail);
    m_newPackages = std::make_unique<NewPackageLauncher>(m_app, m_texts, *m_companyDb, *m_career, *m_labels,
                                                         *m_sampleAddresses, *m_packageStore, *m_dispatch, *m_window);
    m_newPackages->openExternal = [this](const QString& url) { m_help->openUrl(QUrl(url)); };
    m_newPackages->careerWizardOpen = [this] { return m_careerWizard->IsOpen(); };
    m_packageViews->newPackage = [this](int kind, const QString& sectorName) {
        if (sectorName.isEmpty()) m_newPackages->run(kind);
        else m_newPackages->runForSector(sectorName.toStdString());
    };
    if (newPackagesReady) newPackagesReady(*m_newPackages);
}

void CShell::processCommandLine(const std::string& commandLine) {
    m_window->showStartPage();
    m_window->show();
    m_option = parseStartOption(commandLine);
    switch (m_option) {
        case StartOption::CareerWizard:
            runCareerWizard();
            break;
        case StartOption::CompanionImport:
            if (const std::string file = companionJobFile(commandLine); !file.empty()) m_newPackages->importJobRecord(file);
            else
                m_window->setStatusText(m_uiText(kTextOptionNotAvailable));
            break;
        case StartOption::NewPackage:
            m_packageViews->showStartDialog(QStringLiteral("wizards"));
            break;
        case StartOption::None:
            if (m_app.settings().Flag("fTrucos")) showTip();
            break;
    }
}

QStringList CShell::recentPackageNames() const {
    QStringList names;
    const auto& recent = m_app.recentPackages().List();
    for (int i = 1; i <= static_cast<int>(recent.Count()); ++i) names << QString::fromStdString(recent.Item(i));
    return names;
}

void CShell::showTip() {
    TipBook book(*m_engine, m_app.locations().TipsDatabase());
    CTip tip(m_uiText, book, m_app.settings(), m_window.get());
    if (tipShown) tipShown(tip);
    else tip.exec();
}

void CShell::showPreferences() {
    PreferencesChoices choices;
    for (const spelling::Language& language : m_lexicons->InstalledLanguages()) {
        choices.spellingLanguages << QString::fromStdString(language.name);
    }
    // The keyring lives for the run: a password typed just before the
    // dialog closes is still being stored.
    if (!m_keyring) m_keyring = std::make_unique<PasswordKeyring>();
    choices.keyring = m_keyring.get();
    CPreferences preferences(m_uiText, m_app.settings(), choices, m_window.get());
    connect(&preferences, &CPreferences::helpRequested, this, [this](const QString& page) { m_help->openPage(page); });
    if (preferencesShown) preferencesShown(preferences);
    else preferences.exec();
    // Every choice was written when it was made; reading the settings again
    // also brings back the stored list of recent packages.
    m_app.LoadSettings();
    m_window->setSounds(m_app.settings().Flag("fSonidos"));
    ShellFacts facts = m_window->facts();
    facts.recentPackages = recentPackageNames();
    m_window->setFacts(facts);
}

mail::ui::CEmailView* CShell::sendByEmail() {
    const mail::ui::MailPackage* package = m_mailPackage;
    if (!package && m_dispatch && m_dispatch->HasValidDispatch()) {
        // The document being edited goes out as it is now.
        m_packageViews->leaveView(m_window->viewState());
        package = m_dispatchMail.get();
    }
    if (!package) return nullptr;
    // The sender: the career information's forename and surname, and its address.
    const std::string name = m_career->Name();
    const QString sender = QString::fromStdString(
        foundation::TrimEx(foundation::GetSubField(name, 'n') + " " + foundation::GetSubField(name, 'a')));
    if (!m_keyring) m_keyring = std::make_unique<PasswordKeyring>();
    mail::ui::SendByEmailChoices choices;
    if (mailChoices) mailChoices(choices);
    auto* view = mail::ui::sendByEmail(
        m_uiText, *package, mailServices(m_app.settings(), *m_keyring, passwordDialog(m_uiText, m_window.get())),
        sender, QString::fromStdString(m_career->EMAIL()), m_window.get(), choices);
    return view;
}

void CShell::runCareerWizard() {
    career::CPersonalInfo* record = m_career->ActiveRecord();
    if (!record) {
        const auto& errors = m_career->OpenErrors();
        m_window->setStatusText(errors.empty() ? QString() : QString::fromStdString(errors.front().message));
        return;
    }
    m_careerWizard->Run(*record, qtPath(m_app.locations().HelpFolder()), m_app.settings().Flag("fWizardHelpAutoOn"),
                        [this](bool) {
                            ShellFacts facts = m_window->facts();
                            facts.careerInfoEntered = !m_career->IsEmpty();
                            m_window->setFacts(facts);
                        },
                        [this](career::ui::CPersonalInfoController& controller) {
                            if (!m_advisor) {
                                m_advisor = std::make_unique<CareerAdvisor>(m_texts, m_app.locations().HelpFolder(),
                                                                            *m_lexicons, m_app.settings());
                            }
                            m_advisor->Attach(controller);
                        });
}

void CShell::shutDown() {
    const TwipsRect geometry = m_window->currentGeometry();
    AppSettings& settings = m_app.settings();
    settings.SetNumber("ordMainHeight", geometry.height);
    settings.SetNumber("ordMainWidth", geometry.width);
    settings.SetNumber("ordMainLeft", geometry.left);
    settings.SetNumber("ordMainTop", geometry.top);
    m_app.SaveSettings();
    // Wizards and help windows have no parent; they go with the main window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != m_window.get() && window->isVisible()) window->close();
    }
}

}  // namespace vb::app::ui
