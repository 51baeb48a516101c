// The install run: the one routine that changes the end user's system. It opens the uninstall log,
// copies the data archive out of the package, installs every [Files] entry with its rule for
// existing files, calls the other actions at their fixed places, and places the uninstaller and its
// log in the installation folder. A failure it cannot pass over rolls back through the uninstaller
// and ends the process with exit code 99.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/InstallRunUi.h"
#include "engine/actions/UninstallLog.h"

namespace engine { struct RunState; }

namespace actions {

struct InstallContext {
    engine::RunState& state;
    UninstallLog& log;
    InstallUi& ui;
};

// What the wizard's pages chose; a silent run leaves everything at its default.
struct WizardChoices {
    bool componentListShown = false;
    std::vector<std::string> untickedComponentLinks;  // link fields of the components not ticked
    bool associationsChosen = false;   // the association box is visible and ticked
    bool runOnStartupChosen = false;   // the run-on-Windows-startup box is ticked
};

// The actions of other parts, called at their place in the run. A hook left empty is skipped.
struct ActionHooks {
    std::function<void(InstallContext&)> createShortcuts;      // [Shortcuts], in key order
    std::function<void(InstallContext&)> applyAssociations;    // [Extensions], in key order
    // One registry record (seven fields); false when the user declined to continue.
    std::function<bool(InstallContext&, const std::vector<std::string>&)> applyRegistryRecord;
    std::function<void(InstallContext&)> applyIniValues;       // [INI], in key order
    std::function<void(InstallContext&)> applyEnvironment;     // [Environments], in key order
    std::function<void(InstallContext&)> applyOtherRegistrations;  // [Others], in key order
    // [Commands]: runs the "AFTER INSTALLATION" ones and records the uninstall-stage ones.
    std::function<void(InstallContext&)> runCommandsAfterInstall;
    std::function<void(InstallContext&)> registerInstalledProgram;  // Programs and Features
};

// Runs the whole install run. Returns when it is done (the caller shows the Finish page, or a
// silent run ends with 0); ends the process itself on rollback (99) or an unreadable package (1).
void RunInstall(engine::RunState& state, InstallUi& ui, const WizardChoices& choices, const ActionHooks& hooks);

// Saves the log as recorded so far, runs "Uninstall.exe /S /R" from the setup temporary folder and
// waits for it (not in overwrite mode), cleans up and ends with exit code 99.
[[noreturn]] void RollBack(InstallContext& context);

}  // namespace actions
