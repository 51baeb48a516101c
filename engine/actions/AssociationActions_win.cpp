#include "engine/actions/AssociationActions.h"

namespace actions {

ActionResult ApplyAssociations(InstallContext&) { return ActionResult::Continue; }

}  // namespace actions
