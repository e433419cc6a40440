#include "app_shots.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include "app/ui/about_dialog.h"
#include "app/ui/command_catalog.h"
#include "app/ui/main_window.h"
#include "app/ui/preferences_dialog.h"
#include "app/ui/shell.h"
#include "app/ui/tip_dialog.h"
#include "help/ui/help_browser.h"
#include "shot.h"

namespace vbshots {

void shootTipAtStart(vb::app::ui::CShell& shell, const QDir& dir, bool& ok) {
    shell.tipShown = [&dir, &ok](vb::app::ui::CTip& tip) {
        tip.nextButton()->click();  // the second tip has an example worth showing
        tip.show();
        ok = saveShot(tip, dir, QStringLiteral("tips.png")) && ok;
    };
}

bool shootPreferences(vb::app::ui::CShell& shell, const QDir& dir) {
    bool ok = true;
    shell.preferencesShown = [&dir, &ok](vb::app::ui::CPreferences& preferences) {
        preferences.show();
        for (int tab = 0; tab < preferences.tabs()->count(); ++tab) {
            preferences.tabs()->setCurrentIndex(tab);
            ok = saveShot(preferences, dir, QStringLiteral("preferences-%1.png").arg(tab + 1)) && ok;
        }
    };
    shell.window()->action(vb::app::ui::Command::Preferences)->trigger();
    shell.preferencesShown = nullptr;
    return ok;
}

bool shootAbout(const vb::help::UiTexts& uiText, const QDir& dir) {
    vb::app::ui::CAbout about(uiText, QStringLiteral("0.1.0"));
    about.show();
    return saveShot(about, dir, QStringLiteral("about.png"));
}

bool shootHelpWindow(const vb::help::UiTexts& uiText, const QString& helpFolder, const QDir& dir) {
    vb::help::HelpPageOpener opener(
        uiText, helpFolder, [] { return false; }, [](const QUrl&) { return false; });
    opener.openPage(QStringLiteral("index.html"));
    if (!opener.ownWindow()) return false;
    opener.ownWindow()->resize(640, 560);
    return saveShot(*opener.ownWindow(), dir, QStringLiteral("help-window.png"));
}

}  // namespace vbshots
