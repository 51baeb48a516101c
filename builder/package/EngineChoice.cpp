#include "builder/package/EngineChoice.h"

namespace build {

std::string ChooseEngineFile(Interface ui, int installLevel, bool runAsAdmin) {
    if (ui == Interface::Modern) return kEngineModern;
    // Levels 1 and 2 may install for all users, which needs administrator rights whatever the
    // option says; levels 0 and 3 start as the user unless the author asked for elevation.
    bool needsAdmin = runAsAdmin || installLevel == 1 || installLevel == 2;
    return needsAdmin ? kEngineAdmin : kEngineUser;
}

}  // namespace build
