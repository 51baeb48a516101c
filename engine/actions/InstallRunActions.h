// The install actions that run after the files, each at its fixed place in the install run:
// shortcuts, associations, registry records, INI values, environment variables, other
// registrations, the commands after installation and the entry in Programs and Features.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/InstallRunSystem.h"
#include "engine/actions/InstallRunUi.h"
#include "engine/actions/UninstallLog.h"

namespace engine {
struct RunState;
}

namespace actions {

// What an action works with: the run, the log it records into, the person installing, the system.
struct InstallContext {
    engine::RunState& state;
    UninstallLog& log;
    InstallUi& ui;
    InstallSystem& system;
    // The Additional Tasks boxes that decide which shortcuts are made.
    bool startMenuShortcuts = true;
    bool desktopShortcuts = true;
};

// How an action lets the run go on. Stop ends the loop over the action's records (the user
// declined to continue); RollBack undoes the installation (the user chose to abort).
enum class ActionResult { Continue, Stop, RollBack };

class InstallActions {
public:
    virtual ~InstallActions() = default;

    virtual ActionResult CreateShortcuts(InstallContext& context) = 0;    // [Shortcuts], in key order
    virtual ActionResult ApplyAssociations(InstallContext& context) = 0;  // [Extensions], in key order
    // One registry record of seven fields ([Registry] entries and the Run keys).
    virtual ActionResult ApplyRegistryRecord(InstallContext& context, const std::vector<std::string>& fields) = 0;
    virtual ActionResult ApplyIniValues(InstallContext& context) = 0;           // [INI], in key order
    virtual ActionResult ApplyEnvironment(InstallContext& context) = 0;         // [Environments], in key order
    virtual ActionResult ApplyOtherRegistrations(InstallContext& context) = 0;  // [Others], in key order
    // [Commands]: runs the "AFTER INSTALLATION" ones and records the uninstall-stage ones.
    virtual ActionResult RunCommandsAfterInstall(InstallContext& context) = 0;
    virtual ActionResult RegisterInstalledProgram(InstallContext& context) = 0;  // Programs and Features
};

// Actions that do nothing and let the run go on: for runs that test the install run's own steps.
class NoActions : public InstallActions {
public:
    ActionResult CreateShortcuts(InstallContext&) override { return ActionResult::Continue; }
    ActionResult ApplyAssociations(InstallContext&) override { return ActionResult::Continue; }
    ActionResult ApplyRegistryRecord(InstallContext&, const std::vector<std::string>&) override {
        return ActionResult::Continue;
    }
    ActionResult ApplyIniValues(InstallContext&) override { return ActionResult::Continue; }
    ActionResult ApplyEnvironment(InstallContext&) override { return ActionResult::Continue; }
    ActionResult ApplyOtherRegistrations(InstallContext&) override { return ActionResult::Continue; }
    ActionResult RunCommandsAfterInstall(InstallContext&) override { return ActionResult::Continue; }
    ActionResult RegisterInstalledProgram(InstallContext&) override { return ActionResult::Continue; }
};

}  // namespace actions
