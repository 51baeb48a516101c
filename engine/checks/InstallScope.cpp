/*
 * Keeps the install scope in the run state in step with the Destination page's scope choice, the
 * scope switches and the package's InstallLevel. OfferScopeChoice marks the choice shown and
 * preselects an item. ApplyScopeSwitches and ChooseScopeItem both go through SelectItem, which
 * sets currentUserScope and, when a shown choice moves to another item, replaces installDir with
 * that item's folder key from ScopeFolderKey. AllUsersRestartArguments builds the relaunch command
 * line that carries the chosen folder.
 */
#include "engine/checks/InstallScope.h"

#include "engine/core/RunState.h"
#include "shared/text/Text.h"

namespace checks {
namespace {

constexpr int kItemCurrentUser = 0;
constexpr int kItemAllUsers = 1;

// The folder counts as fixed when either destination switch is on the command line or
// SelectFolderMode is 3; a scope change then leaves installDir alone.
bool FolderFixed(const engine::RunState& state) {
    return state.commandLine.Has(engine::switches::kDestination) ||
           state.commandLine.Has(engine::switches::kFixedDestination) ||
           state.config.Integer(setupkeys::kSelectFolderMode) == 3;
}

// Moves the scope (and the choice, when shown) to item; the folder follows a changed item.
void SelectItem(engine::RunState& state, int item) {
    // The scope is set even when no choice is shown; any item other than 0 means all users.
    state.currentUserScope = item == kItemCurrentUser;
    // Without a shown choice, or when the item is already selected, the folder stays, so
    // re-selecting the same item never overwrites a folder already set.
    if (!state.scopeChoiceShown || state.scopeChoiceItem == item) return;
    state.scopeChoiceItem = item;
    if (FolderFixed(state)) return;
    // For level 2, item 1 reads InstallDir and item 0 AltInstallDir; level 3 is the reverse, so
    // the item OfferScopeChoice preselects maps to InstallDir.
    if (const setupkeys::TextKey* key = ScopeFolderKey(state.config.Integer(setupkeys::kInstallLevel), item))
        state.installDir = text::Trim(state.ConfigText(*key));
}

}  // namespace

const setupkeys::TextKey* ScopeFolderKey(int64_t installLevel, int item) {
    if (installLevel == 2) return item == kItemAllUsers ? &setupkeys::kInstallDir : &setupkeys::kAltInstallDir;
    if (installLevel == 3) return item == kItemCurrentUser ? &setupkeys::kInstallDir : &setupkeys::kAltInstallDir;
    return nullptr;
}

void ChooseScopeItem(engine::RunState& state, int item) { SelectItem(state, item); }

std::string AllUsersRestartArguments(const engine::RunState& state) {
    return engine::RelaunchArguments(state.rawCommandLine, state.programPath, state.userFolderName) + " /ALL /D \"" +
           state.installDir + "\"";
}

void OfferScopeChoice(engine::RunState& state) {
    state.scopeChoiceShown = true;
    // Level 2 preselects all users; every other level preselects the current user.
    state.scopeChoiceItem = state.config.Integer(setupkeys::kInstallLevel) == 2 ? kItemAllUsers : kItemCurrentUser;
    state.scopeChoiceEnabled = true;
}

void ApplyScopeSwitches(engine::RunState& state) {
    // An installed copy that is overwritten keeps its scope: its files, key and log are there.
    if (state.overwriteMode) return;
    const engine::CommandLine& cl = state.commandLine;
    bool allUsers = cl.Has(engine::switches::kAllUsers);
    bool currentUser = cl.Has(engine::switches::kCurrentUser);
    if (allUsers || currentUser) {
        SelectItem(state, currentUser ? kItemCurrentUser : kItemAllUsers);
        // A forced scope also locks the shown choice so the page cannot change it back.
        if (state.scopeChoiceShown) state.scopeChoiceEnabled = false;
        return;
    }
    bool pageCanOfferRestart = !state.silent && state.pageEnabled[engine::kPageDestination];
    // Example: level 2 preselects all users; a silent run without administrator rights falls back
    // to item 0, and the folder becomes AltInstallDir unless it is fixed.
    if (state.scopeChoiceShown && state.scopeChoiceEnabled && !state.currentUserScope && !state.system.administrator &&
        !pageCanOfferRestart)
        SelectItem(state, kItemCurrentUser);
}

}  // namespace checks
