// The install scope: for the current user only (registry root HKEY_CURRENT_USER, the user's shell
// folders) or for all users (HKEY_LOCAL_MACHINE, the common folders). "InstallLevel" gives the
// scope at start and whether the Destination page offers the choice; "/ALL" and "/CU" force it.
#pragma once

#include <cstdint>
#include <string>

#include "shared/package/SetupKeys.h"

namespace engine {
struct RunState;
}

namespace checks {

// "InstallLevel" above 1: the choice is shown, preselecting all users for level 2 and the current
// user for level 3, and enabled.
void OfferScopeChoice(engine::RunState& state);

// The scope after the first activation's questions (unchanged when an installed copy is
// overwritten, which keeps the scope it was found in): "/ALL" then "/CU" (so "/CU", which needs no
// rights, wins when both are given) force the scope and fix the choice. Then the administrator
// fallback: a run without administrator rights in which no Destination page can offer the restart
// as administrator (silent, or the page disabled) installs for the current user when the package
// offers that scope and "/ALL" was not given (not when the choice is already fixed, as for an
// installed copy that is overwritten). When the scope moves to the other item of the choice
// and the folder is neither given by "/D" nor fixed, the folder becomes that item's folder
// ("InstallDir" belongs to the preselected item, "AltInstallDir" to the other).
void ApplyScopeSwitches(engine::RunState& state);

// The user picks an item of the shown choice (0 current user, 1 all users): the scope follows, and
// the folder becomes that item's folder unless "/D", "/DFC" or "SelectFolderMode" 3 fix it.
void ChooseScopeItem(engine::RunState& state, int item);

// The arguments that start this setup again with administrator rights for all users in the chosen
// folder: this run's arguments, the user-folder name, "/ALL" and "/D" with the folder.
std::string AllUsersRestartArguments(const engine::RunState& state);

// The [Setup] key of the folder that belongs to an item of the choice; nullptr when the level
// offers no choice.
const setupkeys::TextKey* ScopeFolderKey(int64_t installLevel, int item);

}  // namespace checks
