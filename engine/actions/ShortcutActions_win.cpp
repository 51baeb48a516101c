#include "engine/actions/ShortcutActions.h"

namespace actions {

ActionResult CreateShortcuts(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
