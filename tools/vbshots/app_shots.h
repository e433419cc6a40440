// Pictures of the shell's own dialogs: the tip of the day (tips.png), each
// tab of Preferences (preferences-N.png), About (about.png) and the help
// window used when the desktop has no web browser (help-window.png).
#pragma once

#include "help/ui/texts.h"

class QDir;
class QString;

namespace vb::app::ui {
class CShell;
}

namespace vbshots {

// Makes the shell's start-up tip a picture instead of a modal dialog; call
// before CShell::Start. The result of the shot lands in ok.
void shootTipAtStart(vb::app::ui::CShell& shell, const QDir& dir, bool& ok);
// Opens Tools > Preferences through the main window and shoots every tab.
bool shootPreferences(vb::app::ui::CShell& shell, const QDir& dir);
bool shootAbout(const vb::help::UiTexts& uiText, const QDir& dir);
// The contents page of helpFolder in the program's own help window.
bool shootHelpWindow(const vb::help::UiTexts& uiText, const QString& helpFolder, const QDir& dir);

}  // namespace vbshots
