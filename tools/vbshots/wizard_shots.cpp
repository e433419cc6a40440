#include "wizard_shots.h"

#include "app/ui/new_package_launcher.h"
#include "app/ui/shell.h"
#include "company/ui/search_controller.h"
#include "compose/ui/design_picker.h"
#include "foundation/text_table.h"
#include "package/ui/new_dispatch_pages.h"
#include "shot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>

namespace vbshots {
namespace {

void report(QMessageBox::Icon, const QString& text) { std::fprintf(stderr, "vbshots: wizard says: %s\n", qPrintable(text)); }

}  // namespace

bool shootNewPackageWizard(vb::app::ui::CShell& shell, const QDir& dir) {
    using namespace vb::package::ui;
    vb::app::ui::NewPackageLauncher* launcher = shell.newPackages();
    if (!launcher) return false;
    launcher->messages.show = report;
    launcher->messages.ask = [](const QString&) { return true; };
    launcher->run(vb::package::kWantAd);
    CNewDispatchController* wizard = RunningNewPackageWizard();
    if (!wizard) return false;
    vb::wizard::CWizard& host = *wizard->WizardContainer();
    auto& data = *static_cast<CNewDispatchPage0*>(wizard->Page("initial"));
    data.jobTitle->setText(QStringLiteral("Senior Accountant"));
    data.refCode->setText(QStringLiteral("ACC-2207"));
    data.postedIn->setText(QStringLiteral("The Oregonian"));
    data.companyName->setText(QStringLiteral("Cascade Timber Works"));
    data.contactPosition->setText(QStringLiteral("Controller"));
    data.contactName->setText(QStringLiteral("Mr. David Okafor"));
    data.address->setPlainText(QStringLiteral("400 River Road, Suite 12\nEugene, OR 97401"));
    bool ok = saveShot(host, dir, QStringLiteral("new-package-step-1.png"));
    host.stepForward();
    ok = saveShot(host, dir, QStringLiteral("new-package-step-2.png")) && ok;
    host.stepForward();
    auto& design = *static_cast<CNewDispatchPage2*>(wizard->Page("theme_selection"));
    if (vb::compose::ui::DesignPicker* picker = design.picker()) {
        QTreeWidget* list = picker->list();
        QTreeWidgetItem* row = list->topLevelItem(2);
        row->setExpanded(true);
        if (row->childCount() > 1) {
            QTreeWidgetItem* cell = row->child(1);
            list->scrollToItem(cell);
            list->setCurrentItem(cell, 2);
            emit list->itemClicked(cell, 2);
        }
    }
    ok = saveShot(host, dir, QStringLiteral("new-package-step-3.png")) && ok;
    host.stepForward();
    ok = saveShot(host, dir, QStringLiteral("new-package-step-4.png")) && ok;
    host.stepForward();
    auto& last = *static_cast<CNewDispatchPage4*>(wizard->Page("goodbye"));
    last.name->setText(QStringLiteral("Cascade Timber"));
    last.updateController();
    ok = saveShot(host, dir, QStringLiteral("new-package-step-5.png")) && ok;
    ok = host.CurrentStep() == 5 && ok;
    host.cancelOrFinish();
    return ok;
}

bool shootSearchWizard(const vb::foundation::TextTable& texts, const QDir& dir) {
    using namespace vb::company::ui;
    vb::company::CCompanyDb database;
    if (!database.Create(VB_SAMPLE_COMPANY_DB, vb::company::kOrderName, nullptr, nullptr)) return false;
    CSearchController* wizard = RunSearchWizard(database, texts, QString(), true, false, [](CSearchController& c) {
        c.showMessage = report;
        c.askYesNo = [](const QString&) { return true; };
    });
    vb::wizard::CWizard& host = *wizard->WizardContainer();
    auto& keywords = *static_cast<CSearchPage1*>(wizard->Page(1));
    keywords.keywords->setText(QStringLiteral("wind turbines"));
    keywords.search();
    bool ok = saveShot(host, dir, QStringLiteral("search-wizard-step-1.png"));
    host.stepForward();
    auto& general = *static_cast<CSearchPage2*>(wizard->Page(2));
    if (general.sectors->count() > 1) general.sectors->item(1)->setCheckState(Qt::Unchecked);
    ok = saveShot(host, dir, QStringLiteral("search-wizard-step-2.png")) && ok;
    host.stepForward();
    auto& financial = *static_cast<CSearchPage3*>(wizard->Page(3));
    financial.employeesAny->click();
    financial.employeesFrom->setText(QStringLiteral("100"));
    financial.employeesTo->setText(QStringLiteral("5,000"));
    financial.update->click();
    ok = saveShot(host, dir, QStringLiteral("search-wizard-step-3.png")) && ok;
    host.stepForward();
    ok = saveShot(host, dir, QStringLiteral("search-wizard-step-4.png")) && ok;
    ok = host.CurrentStep() == 4 && ok;
    host.cancelOrFinish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

}  // namespace vbshots
