// Registry records and INI values: written in the view and encoding each record asks for, recorded in the uninstall log
// for the uninstaller to undo.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

// One registry record of seven fields: a [Registry] entry or a Run key of the install run.
ActionResult ApplyRegistryRecord(InstallContext& context, const std::vector<std::string>& fields);
// [INI], in key order.
ActionResult ApplyIniValues(InstallContext& context);

}  // namespace actions
