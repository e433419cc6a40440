// Pictures of the shell's own dialogs: the tip of the day (tips.png), each
// tab of Preferences (preferences-N.png) and About (about.png).
#pragma once

class QDir;

namespace vb::app::ui {
class CShell;
}

namespace vbshots {

// Makes the shell's start-up tip a picture instead of a modal dialog; call
// before CShell::Start. The result of the shot lands in ok.
void shootTipAtStart(vb::app::ui::CShell& shell, const QDir& dir, bool& ok);
// Opens Tools > Preferences through the main window and shoots every tab.
bool shootPreferences(vb::app::ui::CShell& shell, const QDir& dir);
bool shootAbout(const QDir& dir);

}  // namespace vbshots
