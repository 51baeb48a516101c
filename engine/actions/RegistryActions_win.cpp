#include "engine/actions/RegistryActions.h"

namespace actions {

ActionResult ApplyRegistryRecord(InstallContext&, const std::vector<std::string>&) { return ActionResult::Continue; }
ActionResult ApplyIniValues(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
