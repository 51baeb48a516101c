// Commands of the package: run at their stage when their condition holds, or recorded for the uninstaller's stages.
#pragma once

#include "engine/actions/CommandInterpreter.h"
#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Commands]: runs the "AFTER INSTALLATION" ones and records the uninstall-stage ones.
ActionResult RunCommandsAfterInstall(InstallContext& context);

// The commands of a stage before the install run: "BEFORE INSTALLATION" at the first activation,
// or the User Information and Destination pages' stages when Next is pressed there.
StageEnd RunWizardStageCommands(engine::RunState& state, CommandCaller caller);

}  // namespace actions
