// The install run: the one routine that changes the end user's system. It opens the uninstall log,
// copies the data archive out of the package, installs every [Files] entry with its rule for
// existing files, calls the other actions at their fixed places, and places the uninstaller and its
// log in the installation folder. It asks the system through InstallSystem and the person
// installing through InstallUi, and returns how it ended; the caller ends the run accordingly.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/InstallRunActions.h"
#include "engine/actions/InstallRunSystem.h"
#include "engine/actions/InstallRunUi.h"

namespace engine {
struct RunState;
}

namespace actions {

// What the wizard's pages chose; a silent run takes what an untouched wizard would have chosen
// (UntouchedWizardChoices, WizardDefaults.h).
struct WizardChoices {
    bool startMenuShortcutsChosen = false;  // the Start-menu shortcuts box is ticked
    bool desktopShortcutsChosen = false;    // the desktop shortcuts box is ticked
    bool componentListShown = false;
    std::vector<std::string> untickedComponentLinks;  // link fields of the components not ticked
    bool associationsChosen = false;                  // the association box is visible and ticked
    bool runOnStartupChosen = false;                  // the run-on-Windows-startup box is ticked
};

enum class InstallOutcome {
    Completed,   // the caller shows the Finish page, or a silent run ends with 0
    RolledBack,  // the partial installation was removed by the uninstaller: exit code 99
    Failed,      // nothing was installed (unreadable package, destination not absolute): exit code 1
    Damaged,     // an entry of the data archive failed its checks; what was installed was rolled back:
                 // exit code 1, as for any corrupted package
};

// The exit code a run ends with after the outcome (0 for Completed).
int ExitCodeOf(InstallOutcome outcome);

InstallOutcome RunInstall(engine::RunState& state, InstallUi& ui, InstallSystem& system, InstallActions& actions,
                          const WizardChoices& choices = {});

}  // namespace actions
