// The main window's menu bar and shortcuts as tables: each item's command, caption (builder text
// with the designed English caption) and shortcut.
#pragma once

#include <string_view>
#include <vector>

#include "builder/window/PageTable.h"

namespace window {

struct MenuItem {
    enum Kind { Popup, Command, Separator, RecentSubmenu };
    Kind kind = Command;
    int command = 0;            // the WM_COMMAND id (Command)
    TextKey text;               // Popup, Command, RecentSubmenu
    std::string_view shortcut;  // shown after a tab ("Ctrl+N")
    bool fallback = false;      // the designed caption stands in for a missing builder text
};

// The menu bar, popups in order, each followed by its items.
const std::vector<MenuItem>& MainMenuItems();

}  // namespace window
