// Commands of the package: run at their stage when their condition holds, or recorded for the uninstaller's stages.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Commands]: runs the "AFTER INSTALLATION" ones and records the uninstall-stage ones.
ActionResult RunCommandsAfterInstall(InstallContext& context);

}  // namespace actions
