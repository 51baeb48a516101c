// The Project menu's Build (F9) and Test (F8) commands of the main window.
#pragma once

#include "builder/window/BuilderPage_win.h"

namespace window {

// Build: stores the tabs, runs the pre-build checks and then the build; enables Test when it
// succeeded.
void BuildCommand(PageHost& host);
// Test: starts the setup file built last.
void TestCommand(PageHost& host);

}  // namespace window
