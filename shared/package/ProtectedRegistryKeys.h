// Registry keys that no installation may delete, whatever its uninstall log says: a root, a key
// directly under a root (such as "HKEY_LOCAL_MACHINE\SOFTWARE" or "HKEY_CLASSES_ROOT\.txt"), a
// user's hive under HKEY_USERS with the keys directly under it, and the containers that stand for
// a root elsewhere ("Software\Classes", "Software\Wow6432Node" and their combinations). The engine
// does not record such keys as created; the uninstaller refuses them.
#pragma once

#include <string_view>

#include "shared/win/Registry.h"

namespace logformat {

bool IsProtectedRegistryKey(reg::Root root, std::string_view keyPath);

}  // namespace logformat
