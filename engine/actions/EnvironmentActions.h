// Environment variables at user and system level: set, appended to, prepended to or removed, each change recorded so
// that the uninstaller can undo it.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Environments], in key order; the caller broadcasts the change afterwards.
ActionResult ApplyEnvironment(InstallContext& context);

}  // namespace actions
