#include "app/ui/shell.h"
#include "career/ui/personal_info_controller.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

#include "app/recent_packages.h"
#include "app/ui/career_advisor.h"
#include "app/ui/main_window.h"
#include "app/ui/splash.h"
#include "career/old_version.h"
#include "help/help_files.h"
#include "help/texts.h"
#include "spelling/ui/editor_spell_check.h"

namespace vb::app::ui {
namespace {

constexpr int kTextProgram = 30300;
constexpr int kTextOptionNotAvailable = 30511;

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

CShell::CShell(GApp& app, const foundation::TextTable& texts, foundation::Settings& store, QObject* parent)
    : QObject(parent), m_app(app), m_texts(texts), m_store(store) {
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
        reportError(help::uiText(kTextProgram), QString::fromStdString(started.message()));
        return false;
    }

    // The record-store engine, logging failures to "isislog.txt" in the data root.
    m_engine = std::make_unique<isis::IsisApplication>(m_app.dataRoot());
    m_engine->setLogFile("isislog.txt");
    m_engine->setDebugLevel(1);

    openCareerInformation();

    // No company database, label collection or package object yet: the
    // edition runs with the null company database, which is always valid.
    setUpWindow();
    if (m_splash) m_splash->finish(m_window.get());
    m_splash.reset();
    processCommandLine(commandLine);
    return true;
}

void CShell::openCareerInformation() {
    // The one-time copy of the previous version's career record; a copy that
    // fails leaves the current record as it was and is tried again next time.
    (void)career::GOldVersion::Upgrade(*m_engine, m_app.settings());
    m_career = std::make_unique<career::CPersonalInfoComposite>(*m_engine, m_texts);
    for (const Error& error : m_career->OpenErrors()) {
        reportError(help::uiText(kTextProgram), QString::fromStdString(error.message));
    }
    m_careerReport = std::make_unique<career::CareerReport>(m_app.settings(), m_clock, m_texts);
    if (career::CPersonalInfo* record = m_career->ActiveRecord()) {
        record->SetReportBuilder([report = m_careerReport.get()](const isis::Record& stored) {
            return report->Build(stored);
        });
    }
}

void CShell::setUpWindow() {
    const Locations& where = m_app.locations();
    ShellEnvironment environment;
    environment.helpFolder = qtPath(where.HelpFolder());
    environment.hasCompanyDatabase = where.HasCompanyDatabase();
    environment.hasGuide = where.HasGuide();
    environment.sounds = m_app.settings().Flag("fSonidos");
    m_window = std::make_unique<FMain>(environment);
    m_window->setUp();
    m_window->applyStoredGeometry(storedGeometry(m_app.settings()));

    ShellFacts facts;
    const auto& recent = m_app.recentPackages().List();
    for (int i = 1; i <= static_cast<int>(recent.Count()); ++i) facts.recentPackages << QString::fromStdString(recent.Item(i));
    facts.rtfEditorKnown = m_app.settings().HasRtfEditor() || m_app.settings().Flag("fUserDefinedExternalEditor");
    facts.packagesExist = anyPackage(where.PackagesFolder());
    facts.careerInfoEntered = m_career->ActiveRecord() && !m_career->IsEmpty();
    m_window->setFacts(facts);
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
    connect(m_window.get(), &FMain::closing, this, &CShell::shutDown);
    connect(m_window.get(), &FMain::careerWizardRequested, this, &CShell::runCareerWizard);
    connect(m_window.get(), &FMain::openExternal, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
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
        case StartOption::NewPackage:
            // The new-package wizard and the companion import are not in this version.
            m_window->statusMessage()->setText(help::uiText(kTextOptionNotAvailable));
            break;
        case StartOption::None:
            break;  // the tip of the day is not in this version
    }
}

void CShell::runCareerWizard() {
    career::CPersonalInfo* record = m_career->ActiveRecord();
    if (!record) {
        const auto& errors = m_career->OpenErrors();
        m_window->statusMessage()->setText(errors.empty() ? QString() : QString::fromStdString(errors.front().message));
        return;
    }
    career::ui::RunCareerWizard(*record, qtPath(m_app.locations().HelpFolder()),
                                m_app.settings().Flag("fWizardHelpAutoOn"), [this](bool) {
                                    ShellFacts facts = m_window->facts();
                                    facts.careerInfoEntered = !m_career->IsEmpty();
                                    m_window->setFacts(facts);
                                },
                                [this](career::ui::CPersonalInfoController& controller) {
                                    if (!m_advisor) {
                                        m_advisor = std::make_unique<CareerAdvisor>(
                                            m_texts, m_app.locations().HelpFolder(), *m_lexicons, m_app.settings());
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
