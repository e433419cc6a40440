// Pictures of sending a package by e-mail: the form dialog (mail-type.png),
// the compose window for a letter in the body and for two attachments
// (mail-compose.png, mail-compose-attachments.png), the compose window after
// failed checks (mail-compose-checks.png), the progress window with an
// outcome (mail-progress.png) and the mail server settings filled in
// (mail-relay_settings.png).
#pragma once

#include "help/ui/texts.h"

class QDir;

namespace vb::app {
class GApp;
}
namespace vb::app::ui {
class CShell;
}

namespace vbshots {

bool shootMail(const vb::help::UiTexts& uiText, vb::app::GApp& app, vb::app::ui::CShell& shell, const QDir& dir);

}  // namespace vbshots
