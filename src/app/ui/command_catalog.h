// What the main window knows about each command: the string-table number of
// its caption, its shortcut, the freedesktop icon name of its picture, and
// whether this version can carry it out. Commands of features not built yet
// stay in the menus, disabled, with a tip saying so.
#pragma once

#include <string_view>

#include "app/ui/view_rules.h"

namespace vb::app::ui {

struct CommandInfo {
    Command command;
    int text;                    // string-table number; 0 for a separator
    std::string_view shortcut;   // as QKeySequence reads it
    std::string_view icon;       // freedesktop icon name, empty for none
    bool available;              // false: the feature is not in this version
};

// The entry of one command.
const CommandInfo& commandInfo(Command command);

// String-table number of "This feature is not available in this version."
inline constexpr int kTextNotAvailable = 30501;

}  // namespace vb::app::ui
