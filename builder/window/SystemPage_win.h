// The System page's tabs: "Registry" (with "Import..." of a registry export file and "Regedit"),
// "INI Files", "Variables" (with Rearrange) and "Commands" (with Rearrange and Duplicate), each a
// ListTab with its item editor (SystemLists.h holds the editors' layouts and rules).
#pragma once

#include <windows.h>

#include <memory>

#include "builder/window/BuilderPage_win.h"

namespace window {

// The tab of the System page (0 Registry, 1 INI Files, 2 Variables, 3 Commands).
std::unique_ptr<BuilderPage> CreateSystemTab(PageHost& host, int tab);

// Starts the Windows registry editor ("regedit.exe" of the Windows folder) without waiting; reports
// nothing when it cannot be started.
void OpenRegistryEditor(HWND owner);

}  // namespace window
