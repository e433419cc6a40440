// vbshots DIR — pictures of the program without a display: the main window
// in each view that works in this version (main-<item key or view>.png,
// the career report of a sample record as main-career_report.png), the
// wizard host with a sample page (wizard-host.png), the company views over
// the sample company database (main-display_company*.png,
// main-search_company*.png, company-sector_picker.png), the career wizard and
// its dialogs (career_shots.h), the résumé design families
// (design_shots.h), the editing dialogs (editing_shots.h),
// printing and labels (printing_shots.h), the tip of the day, Preferences,
// About and the own help window (app_shots.h), sending by e-mail
// (mail_shots.h) and the splash picture
// (splash.png), drawn on Qt's offscreen platform into DIR.
#include "foundation/tool_entry.h"
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "shot.h"

#include "app/ui/command_catalog.h"
#include "app/ui/company_views.h"
#include "app_shots.h"
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include "career_shots.h"
#include "editing_shots.h"
#include "printing_shots.h"
#include "mail_shots.h"
#include "package_shots.h"
#include "career/json_resume.h"
#include <QFile>
#include "design_shots.h"
#include "wizard_shots.h"
#include "app/ui/main_window.h"
#include "app/ui/splash.h"
#include "app/g_app.h"
#include "app/ui/qt_settings.h"
#include "app/ui/shell.h"
#include "foundation/text_table.h"
#include "wizard/ui/wizard.h"

namespace {

using vb::app::ui::FMain;

// A page like the career wizard's first one, to show the host around it.
class SamplePage : public QWidget, public vb::wizard::IWizardPage {
public:
    SamplePage() {
        resize(520, 300);
        auto* form = new QFormLayout(this);
        auto* intro = new QLabel(QStringLiteral("Tell us how employers can reach you. Your name and address "
                                                "appear at the top of every résumé and cover letter."), this);
        intro->setWordWrap(true);
        form->addRow(intro);
        form->addRow(QStringLiteral("First name:"), new QLineEdit(QStringLiteral("Maria"), this));
        form->addRow(QStringLiteral("Last name:"), new QLineEdit(QStringLiteral("Kowalczyk"), this));
        form->addRow(QStringLiteral("Street:"), new QLineEdit(QStringLiteral("12 Alder Lane"), this));
        form->addRow(QStringLiteral("City, State, ZIP:"), new QLineEdit(QStringLiteral("Portland, OR 97201"), this));
        form->addRow(QStringLiteral("E-mail:"), new QLineEdit(QStringLiteral("maria.k@example.com"), this));
        form->addRow(new QCheckBox(QStringLiteral("Show my e-mail address on the résumé"), this));
    }
    void Create(vb::wizard::IWizardController&) override {}
    void beforePageShow(vb::wizard::CWizard&, int) override {}
    void afterPageShow(vb::wizard::CWizard&) override {}
    bool beforePageHide(vb::wizard::CWizard&, int) override { return true; }
    void updateController() override {}
    QWidget* form() override { return this; }
};

// Lets the host step and finish, as every real controller does.
class SampleController : public vb::wizard::CWizardControllerNull {
public:
    bool beforeStep(int) override { return true; }
    bool onCancel() override { return true; }
};

bool shootWizard(const vb::help::UiTexts& uiText, const QDir& dir) {
    SampleController controller;
    vb::wizard::CWizard wizard(uiText);
    wizard.Create(QStringLiteral("Help"), QStringLiteral("< Back"), QStringLiteral("Next >"), QStringLiteral("Finish"),
                  QStringLiteral("Cancel"), QStringLiteral("Career Information"),
                  QStringLiteral("Career Information"), 101, &controller);
    SamplePage pages[3];
    for (int i = 0; i < 3; ++i) wizard.addPage(pages[i], vb::wizard::PageKey{i + 1});
    wizard.Start();
    wizard.stepForward();
    return vbshots::saveShot(wizard, dir, QStringLiteral("wizard-host.png"));
}

class NoOpenCommands final : public vb::app::OpenCommandLookup {
public:
    std::string AssociatedOpenCommand(std::string_view) const override { return {}; }
};

// A career record as the career wizard leaves it, for the report view.
bool enterSampleCareer(vb::app::ui::CShell& shell) {
    vb::career::CPersonalInfo* record = shell.careerInfo() ? shell.careerInfo()->ActiveRecord() : nullptr;
    if (!record) return false;
    vb::isis::Record sample = record->Space().record(0);
    sample.add(10, "^nMaria^aKowalczyk");
    sample.add(14, "^s12 Alder Lane^z97201^vPortland^pOR");
    sample.add(20, "^tHome^z(503) 555-0142");
    sample.add(24, "maria.k@example.com");
    sample.add(41, "^bB.S. in Accounting^cPortland State University^a2012");
    if (!record->Space().put(0, std::move(sample)) || !record->Save()) return false;
    record->WizardFinished(true);
    return true;
}

// The program started on the sample company database: browsing, a ranked
// search, a search of common words only, and the sector picker.
bool shootCompanies(const QDir& dir, QTemporaryDir& scratch, const vb::foundation::TextTable& texts,
                    const QString& careerJson) {
    vb::app::QtSettings settings(scratch.filePath(QStringLiteral("companies.ini")));
    NoOpenCommands openCommands;
    vb::app::GApp app(texts, settings, openCommands, scratch.filePath(QStringLiteral("companies")).toStdString(),
                      QCoreApplication::applicationFilePath().toStdString());
    vb::app::ui::CShell shell(app, texts);
    shell.showSplash = false;
    shell.tipShown = [](vb::app::ui::CTip&) {};  // the tip has its own picture
    shell.companyDatabaseOption = VB_SAMPLE_COMPANY_DB;
    shell.reportError = [](const QString& title, const QString& text) {
        std::fprintf(stderr, "vbshots: %s: %s\n", qPrintable(title), qPrintable(text));
    };
    if (!shell.Start("")) return false;
    FMain& window = *shell.window();
    window.resize(1280, 800);  // room for the hit list beside a whole card
    vbshots::clickListItem(window, QStringLiteral("display_company"));
    bool ok = vbshots::saveShot(window, dir, QStringLiteral("main-display_company.png"));
    window.action(vb::app::ui::Command::SortName)->trigger();
    window.action(vb::app::ui::Command::NavFirst)->trigger();
    window.action(vb::app::ui::Command::NavNext)->trigger();
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-display_company-by_name.png")) && ok;

    vbshots::clickListItem(window, QStringLiteral("search_company"));
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-search_company-start.png")) && ok;
    auto search = [&](const QString& words) {
        window.findChild<QComboBox*>(QStringLiteral("cboBusqueda"))->setEditText(words);
        window.findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
    };
    search(QStringLiteral("software houston"));
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-search_company.png")) && ok;
    search(QStringLiteral("Los Angeles"));
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-search_company-ignored.png")) && ok;

    QStringList sectors;
    QMap<QString, int> counts;
    for (const auto& [name, count] : shell.companyDatabase()->CompaniesPerSector()) {
        sectors << QString::fromStdString(name);
        counts.insert(QString::fromStdString(name), count);
    }
    QDialog* picker = vb::app::ui::CompanyViews::makeSectorPicker(window.uiText(), sectors, counts,
                                                                  QStringLiteral("Software"), &window);
    picker->show();
    ok = vbshots::saveShot(*picker, dir, QStringLiteral("company-sector_picker.png")) && ok;
    delete picker;
    ok = vbshots::shootDatabasePackage(dir, shell, careerJson) && ok;
    window.close();
    return ok;
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vbshots DIR\n");
        return 2;
    }
    // Absolute now: the program makes its data folder the current folder at start.
    QDir dir(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "vbshots: cannot create %s\n", argv[1]);
        return 1;
    }

    // The program as it starts on a fresh data folder with its own settings.
    QTemporaryDir scratch;
    auto texts = vb::foundation::StringTable::FromResource();
    if (!scratch.isValid() || !texts) {
        std::fprintf(stderr, "vbshots: cannot prepare a data folder\n");
        return 1;
    }
    vb::app::QtSettings settings(scratch.filePath(QStringLiteral("settings.ini")));
    NoOpenCommands openCommands;
    vb::app::GApp app(*texts, settings, openCommands, scratch.filePath(QStringLiteral("data")).toStdString(),
                      QCoreApplication::applicationFilePath().toStdString());
    const vb::help::UiTexts uiText(*texts);
    vb::app::ui::CShell shell(app, *texts);
    shell.showSplash = false;
    shell.reportError = [](const QString& title, const QString& text) {
        std::fprintf(stderr, "vbshots: %s: %s\n", qPrintable(title), qPrintable(text));
    };
    bool ok = true;
    vbshots::shootTipAtStart(shell, dir, ok);
    if (!shell.Start("")) return 1;
    FMain& window = *shell.window();
    window.resize(1000, 700);
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-get_started.png")) && ok;
    for (const char* key : {"single_company", "cover_letter", "resume", "labels", "display_dispatch_info",
                            "display_personal_info"}) {
        vbshots::clickListItem(window, QString::fromLatin1(key));
        ok = vbshots::saveShot(window, dir, QStringLiteral("main-%1.png").arg(QString::fromLatin1(key))) && ok;
    }
    const QString careerJson = scratch.filePath(QStringLiteral("career.json"));
    if (enterSampleCareer(shell)) {
        vbshots::clickListItem(window, QStringLiteral("display_personal_info"));
        ok = vbshots::saveShot(window, dir, QStringLiteral("main-career_report.png")) && ok;
        QFile json(careerJson);
        const std::string text = vb::career::ExportJsonResume(shell.careerInfo()->ActiveRecord()->Space().record(0));
        ok = json.open(QIODevice::WriteOnly) && json.write(text.data(), static_cast<qint64>(text.size())) > 0 && ok;
        ok = vbshots::shootNewPackageWizard(shell, dir) && ok;
    }
    ok = vbshots::shootSearchWizard(*texts, dir) && ok;
    window.runLink(1);
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-check_it_out.png")) && ok;
    window.runLink(12);
    ok = vbshots::saveShot(window, dir, QStringLiteral("main-samples.png")) && ok;
    ok = shootCompanies(dir, scratch, *texts, careerJson) && ok;
    ok = vbshots::shootPackages(dir, shell, careerJson) && ok;
    ok = shootWizard(uiText, dir) && ok;
    ok = vbshots::shootCareerWizard(uiText, dir) && ok;
    ok = vbshots::shootEditingDialogs(uiText, dir) && ok;
    vbshots::clickListItem(window, QStringLiteral("display_personal_info"));
    ok = (shell.labels() && vbshots::shootPrinting(uiText, dir, *shell.labels(), vbshots::documentOf(window))) && ok;
    ok = vbshots::shootPreferences(shell, dir) && ok;
    ok = vbshots::shootMail(uiText, app, shell, dir) && ok;
    ok = vbshots::shootAbout(uiText, dir) && ok;
    ok = vbshots::shootHelpWindow(uiText, QString::fromStdString(app.locations().HelpFolder().string()), dir) && ok;
    ok = vbshots::shootDesignFamilies(dir) && ok;
    ok = vbshots::shootDesignPicker(dir) && ok;
    ok = vb::app::ui::splashPicture().save(dir.filePath(QStringLiteral("splash.png"))) && ok;
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbshots", [&] { return runMain(argc, argv); });
}
