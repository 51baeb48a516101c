// The product's entry in Programs and Features: its key below the scope's Uninstall key, in the package's registry
// view.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

ActionResult RegisterInstalledProgram(InstallContext& context);

}  // namespace actions
