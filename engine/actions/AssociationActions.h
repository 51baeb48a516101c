// File associations: the extension's and its file type's keys below the scope's Classes key.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Extensions], in key order; the caller notifies the shell afterwards.
ActionResult ApplyAssociations(InstallContext& context);

}  // namespace actions
