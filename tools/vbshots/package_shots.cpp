#include "package_shots.h"

#include "app/ui/main_window.h"
#include "app/ui/package_views.h"
#include "app/ui/shell.h"
#include "app/ui/start_dialog.h"
#include "package/ui/package_manager.h"
#include "shot.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTabBar>
#include <cstdio>

namespace vbshots {
namespace {

using vb::app::ui::FMain;

bool runVbpackage(const vb::app::ui::CShell& shell, QStringList arguments) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vbpackage");
    arguments.prepend(QString::fromStdString(shell.engine()->folder().string()));
    arguments.prepend(QStringLiteral("--data-dir"));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "vbshots: vbpackage failed: %s\n", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

QStringList theme(const QString& careerJson) {
    return {QStringLiteral("--design"), QStringLiteral("Cross basic"), QStringLiteral("--orientation"),
            QStringLiteral("achievements"), QStringLiteral("--style"), QStringLiteral("Atlantic"),
            QStringLiteral("--json"), careerJson, QStringLiteral("--replace")};
}

bool shootViews(const QDir& dir, FMain& window, const QString& prefix, const QStringList& keys) {
    bool ok = vbshots::saveShot(window, dir, prefix + QStringLiteral("report.png"));
    for (const QString& key : keys) {
        vbshots::clickListItem(window, key);
        ok = vbshots::saveShot(window, dir, prefix + key + QStringLiteral(".png")) && ok;
    }
    return ok;
}

}  // namespace

bool shootPackages(const QDir& dir, vb::app::ui::CShell& shell, const QString& careerJson) {
    QStringList wantAd = {QStringLiteral("create"), QStringLiteral("Acme sales engineer"), QStringLiteral("--kind"),
                          QStringLiteral("want-ad"), QStringLiteral("--job-title"), QStringLiteral("Sales Engineer"),
                          QStringLiteral("--ref"), QStringLiteral("SE-2026-14"), QStringLiteral("--posted-in"),
                          QStringLiteral("The Oregonian"), QStringLiteral("--company"), QStringLiteral("Acme Tools, Inc."),
                          QStringLiteral("--contact"), QStringLiteral("Ms. Ann Bell"), QStringLiteral("--position"),
                          QStringLiteral("Recruiting Manager"), QStringLiteral("--address"),
                          QStringLiteral("1200 NW Naito Parkway\\nPortland, OR 97209")};
    wantAd << theme(careerJson);
    QStringList solicitation = {QStringLiteral("create"), QStringLiteral("Globex"), QStringLiteral("--kind"),
                                QStringLiteral("one"), QStringLiteral("--company"), QStringLiteral("Globex Corporation"),
                                QStringLiteral("--address"), QStringLiteral("55 Main Street\\nSalem, OR 97301")};
    solicitation << theme(careerJson);
    if (!runVbpackage(shell, wantAd) || !runVbpackage(shell, solicitation)) return false;

    FMain& window = *shell.window();
    vb::app::ui::PackageViews& views = *shell.packageViews();
    if (!views.OpenDispatch(QStringLiteral("Acme sales engineer"))) return false;
    bool ok = shootViews(dir, window, QStringLiteral("package-want_ad-"),
                         {QStringLiteral("resume"), QStringLiteral("cover_letter"), QStringLiteral("single_company")});

    views.managerShown = [&](vb::package::ui::CManager& manager) {
        manager.nameBox()->setText(QStringLiteral("Acme sales engineer 2"));
        manager.show();
        ok = vbshots::saveShot(manager, dir, QStringLiteral("package-manager-save_as.png")) && ok;
    };
    views.saveAs();
    views.managerShown = [&](vb::package::ui::CManager& manager) {
        manager.show();
        ok = vbshots::saveShot(manager, dir, QStringLiteral("package-manager-delete.png")) && ok;
    };
    views.deletePackage();
    views.managerShown = nullptr;

    views.startDialogShown = [&](vb::app::ui::CInitial& dialog) {
        dialog.show();
        ok = vbshots::saveShot(dialog, dir, QStringLiteral("package-start_dialog.png")) && ok;
        dialog.selectTab(QStringLiteral("all"));
        ok = vbshots::saveShot(dialog, dir, QStringLiteral("package-start_dialog-all.png")) && ok;
    };
    views.showStartDialog(QStringLiteral("wizards"));
    views.startDialogShown = nullptr;
    return ok;
}

bool shootDatabasePackage(const QDir& dir, vb::app::ui::CShell& shell, const QString& careerJson) {
    QStringList many = {QStringLiteral("create"), QStringLiteral("Three companies"), QStringLiteral("--kind"),
                        QStringLiteral("many"), QStringLiteral("--companies"), QStringLiteral("11,12,13"),
                        QStringLiteral("--company-db"), QStringLiteral(VB_SAMPLE_COMPANY_DB)};
    many << theme(careerJson);
    if (!runVbpackage(shell, many)) return false;
    FMain& window = *shell.window();
    if (!shell.packageViews()->OpenDispatch(QStringLiteral("Three companies"))) return false;
    bool ok = shootViews(dir, window, QStringLiteral("package-companies-"),
                         {QStringLiteral("selection"), QStringLiteral("cover_letter")});
    shell.packageViews()->startDialogShown = [&](vb::app::ui::CInitial& dialog) {
        dialog.show();
        dialog.selectTab(QStringLiteral("to_specific_sector"));
        ok = vbshots::saveShot(dialog, dir, QStringLiteral("package-start_dialog-fields.png")) && ok;
    };
    shell.packageViews()->showStartDialog(QStringLiteral("to_specific_sector"));
    shell.packageViews()->startDialogShown = nullptr;
    return ok;
}

}  // namespace vbshots
