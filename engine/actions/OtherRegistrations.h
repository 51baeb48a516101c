// Other registrations: libraries, .NET assemblies, type libraries, fonts, the screen saver and the wallpaper.
#pragma once

#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Others], in key order.
ActionResult ApplyOtherRegistrations(InstallContext& context);

}  // namespace actions
