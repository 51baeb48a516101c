#include "engine/actions/CommandActions.h"

namespace actions {

ActionResult RunCommandsAfterInstall(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
