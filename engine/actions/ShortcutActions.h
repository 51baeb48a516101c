// Shortcuts: .lnk files made through the shell's link object, recorded in the uninstall log.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Shortcuts], in key order, filtered by the Additional Tasks boxes.
ActionResult CreateShortcuts(InstallContext& context);

}  // namespace actions
