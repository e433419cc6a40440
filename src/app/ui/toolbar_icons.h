// Pictures of the toolbar buttons: those the icon theme has nothing for
// (control characters, table grid lines, page break) are drawn, so no button
// shows bare text among the icons; and a disabled button looks disabled.
#pragma once

#include "app/ui/view_rules.h"

#include <QIcon>

namespace vb::app::ui {

// The drawn picture of the command, or a null icon when it has none.
QIcon drawnCommandIcon(Command command);

// The icon with a clearly faded picture for its disabled state: the theme's
// grey pictures, greyed once more, look enabled on a grey toolbar.
QIcon withFadedDisabledState(const QIcon& icon);

}  // namespace vb::app::ui
