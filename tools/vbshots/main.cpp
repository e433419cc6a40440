// vbshots DIR — pictures of the program without a display: the main window
// in each view that works in this version (main-<item key or view>.png)
// the wizard host with a sample page (wizard-host.png), the career wizard
// and its dialogs (career_shots.h) and the splash
// picture (splash.png), drawn on Qt's
// offscreen platform into DIR.
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QTextEdit>
#include <QTextBrowser>
#include <cstdio>

#include "app/ui/list_bar.h"
#include "career_shots.h"
#include "app/ui/main_window.h"
#include "app/ui/splash.h"
#include "wizard/ui/wizard.h"

namespace {

using vb::app::ui::FMain;

bool save(QWidget& widget, const QDir& dir, const QString& name) {
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "vbshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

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

bool shootWizard(const QDir& dir) {
    SampleController controller;
    vb::wizard::CWizard wizard;
    wizard.Create(QStringLiteral("Help"), QStringLiteral("< Back"), QStringLiteral("Next >"), QStringLiteral("Finish"),
                  QStringLiteral("Cancel"), QStringLiteral("Career Information"),
                  QStringLiteral("Career Information"), 101, &controller);
    SamplePage pages[3];
    for (int i = 0; i < 3; ++i) wizard.addPage(pages[i], vb::wizard::PageKey{i + 1});
    wizard.Start();
    wizard.stepForward();
    return save(wizard, dir, QStringLiteral("wizard-host.png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vbshots DIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "vbshots: cannot create %s\n", argv[1]);
        return 1;
    }

    FMain window(vb::app::ui::ShellEnvironment{});
    window.setUp();
    window.resize(1000, 700);
    window.show();
    window.showStartPage();
    bool ok = save(window, dir, QStringLiteral("main-get_started.png"));
    for (const char* key : {"single_company", "cover_letter", "resume", "labels", "display_dispatch_info",
                            "display_personal_info"}) {
        window.listBar()->clickItem(QString::fromLatin1(key));
        ok = save(window, dir, QStringLiteral("main-%1.png").arg(QString::fromLatin1(key))) && ok;
    }
    window.runLink(1);
    ok = save(window, dir, QStringLiteral("main-check_it_out.png")) && ok;
    window.runLink(12);
    ok = save(window, dir, QStringLiteral("main-samples.png")) && ok;
    ok = shootWizard(dir) && ok;
    ok = vbshots::shootCareerWizard(dir) && ok;
    ok = vb::app::ui::splashPicture().save(dir.filePath(QStringLiteral("splash.png"))) && ok;
    return ok ? 0 : 1;
}
