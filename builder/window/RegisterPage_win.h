// The Installation page's "Shortcuts" tab (with "Program Group name:") and the Register page's
// tabs "File Associations", "Environment Variables" and "Others": list tabs (ListTab_win.h) with
// their item editors; RegisterLists.h holds the editors' layouts and rules.
#pragma once

#include <memory>
#include <string>

#include "builder/window/BuilderPage_win.h"

namespace window {

// The Installation page's "Shortcuts" tab.
std::unique_ptr<BuilderPage> CreateShortcutsTab(PageHost& host);
// The tab of the Register page (0 File Associations, 1 Environment Variables, 2 Others).
std::unique_ptr<BuilderPage> CreateRegisterTab(PageHost& host, int tab);

// The files tree's "Create Shortcut...": the shortcut editor preset for the file at treePath; OK
// appends the shortcut to the tab's list. tab is the Shortcuts tab (nothing happens otherwise).
void CreateShortcutFor(BuilderPage* tab, const std::string& treePath);

}  // namespace window
