#include "engine/actions/EnvironmentActions.h"

namespace actions {

ActionResult ApplyEnvironment(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
