#include "engine/actions/InstalledProgramEntry.h"

namespace actions {

ActionResult RegisterInstalledProgram(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
