#include "engine/actions/OtherRegistrations.h"

namespace actions {

ActionResult ApplyOtherRegistrations(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
