/*
 * Builds the Windows command system over the run state for the install run and for the wizard
 * stages.
 */
#include "engine/actions/CommandActions.h"

#include "engine/actions/CommandSystem_win.h"

namespace actions {

ActionResult RunCommandsAfterInstall(InstallContext& context) {
    // Only this system is given the UI's message pump.
    WindowsCommandSystem system(context.state, [&context] { context.ui.PumpMessages(); });
    RunInstallRunCommands(context.state, system, context.log);
    return ActionResult::Continue;
}

StageEnd RunWizardStageCommands(engine::RunState& state, CommandCaller caller) {
    WindowsCommandSystem system(state);
    return RunStageCommands(caller, state, system);
}

}  // namespace actions
