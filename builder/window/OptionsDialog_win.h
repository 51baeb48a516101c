// The Options dialog of the builder window: the user-interface language, the start-up choices, the
// project and file options ("Common Options" decides whether they are the builder's shared ones or
// the project's own) and the download links of the six built-in prerequisites, on three tabs. It
// edits a copy of the state in force (OptionsInForce); OK stores the builder's values in the
// registry and hands the copy back for the main window to apply, Cancel drops it.
#pragma once

#include <functional>
#include <string>

#include "builder/project/BuilderSettings.h"
#include "builder/window/BuilderPage_win.h"
#include "builder/window/OptionsRules.h"

namespace window {

struct OptionsRun {
    project::BuilderSettings state;     // in: the state in force; out on OK: the author's
    bool recentProjects = false;        // whether the recent projects list has entries
    std::function<void()> clearRecent;  // empties the recent projects list and its submenu
    // Out on OK: the file options when the dialog opened, and whether the author edited the
    // extension list (OptionsNeedRefresh).
    project::ProjectOptions atActivation;
    bool extensionsEdited = false;
};

// Shows the dialog modally over the host's window on tab; true on OK.
bool ShowOptionsDialog(PageHost& host, OptionsTab tab, OptionsRun& run);

// The "..." of a prerequisite link field (and of a prerequisite's command): an open-file dialog; the
// chosen file is recorded in the added files list to travel to "<SetupTempDir>" (copied into the
// project folder first when relativePath asks for it and it lies outside) and link becomes
// "<SetupTempDir>\" + its name. False when cancelled.
bool ChooseLinkFile(PageHost& host, HWND owner, bool relativePath, std::string& link);

}  // namespace window
