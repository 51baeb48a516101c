/*
 * Runs the Destination page's Next checks on the run state, in a fixed order, and returns whether
 * to go on, stay with a given focus, or end the setup. Questions and warnings go through CheckUi.
 * Folder tests, free space, the stage's commands and the elevated restart go through
 * DestinationSystem, so tests can script both. The first check that fails decides the result, and
 * the later ones are not run.
 */
#include "engine/wizard/DestinationLeave.h"

#include "engine/checks/InstallScope.h"
#include "engine/core/Exit.h"
#include "engine/core/MessageKeys.h"
#include "engine/core/RunState.h"
#include "engine/wizard/DestinationRules.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

constexpr char kDestination[] = "DestinationFolder";
// The scope choice's item index for installing for all users. Item 0 is the current user.
constexpr int kAllUsersItem = 1;

// A stay result with exit code 0, optionally naming the control to focus.
LeaveResult Stay(LeaveFocus focus = LeaveFocus::None) { return {LeaveResult::Kind::Stay, focus, 0}; }

// Side-by-side installation ("IfInstalled" 3, not an upgrade): an existing folder that does not
// name this version is confirmed first.
bool SideBySideConfirmed(engine::RunState& state, checks::CheckUi& ui, DestinationSystem& system) {
    const std::string& folder = state.installDir;
    // Only a side-by-side install asks. An upgrade, or any "IfInstalled" value other than 3,
    // passes at once.
    if (state.config.Flag(setupkeys::kUpgradeMode) || state.config.Integer(setupkeys::kIfInstalled) != 3) return true;
    // For example, with AppVersion "2.1", the existing folder "C:\App 2.1" is not questioned,
    // while "C:\App" is.
    if (!system.FolderExists(folder) || folder.find(state.Expand("<AppVersion>")) != std::string::npos) return true;
    return ui.AskYesNo("Are you sure you want to install \"" + state.productText + "\" in folder:\r\n" + folder, false);
}

// The drive must hold the required space; "AllowInstallIfNoSpace" lets the user go on anyway.
bool SpaceAccepted(engine::RunState& state, checks::CheckUi& ui, DestinationSystem& system,
                   const std::string& separator) {
    const std::string& folder = state.installDir;
    // A folder not on a lettered drive is never checked for space.
    if (!OnLetteredDrive(folder)) return true;
    uint64_t free = system.FreeBytes(folder);
    if (free >= state.totalSize) return true;
    bool allowed = state.config.Flag(setupkeys::kAllowInstallIfNoSpace);
    std::string message = state.language.Text(kDestination, 7);
    // Without "AllowInstallIfNoSpace", the text from "<#>" on is cut off before the warning is
    // shown.
    if (!allowed) message = message.substr(0, message.find("<#>"));
    // "%s" becomes the drive's first two characters, for example "C:" for "C:\Program Files\App".
    // The required and free sizes follow on their own lines.
    message = state.Expand(text::ReplaceAll(message, "%s", folder.substr(0, 2))) + "\r\n\r\n" +
              RequiredSpaceText(state, state.totalSize, separator) + "\r\n" + FreeSpaceText(state, free, separator);
    if (!allowed) {
        ui.Warn(message);
        return false;
    }
    // When going on is allowed, the user's yes accepts the folder despite the lack of space.
    return ui.AskYesNo(message, true);
}

// The page's commands run only when some [Commands] entry names the stage exactly so.
bool HasFolderSelectCommands(const engine::RunState& state) {
    // A configuration without a [Commands] section has no such commands.
    const ini::Section* commands = state.config.Document().FindSection(setupkeys::kCommands.name);
    if (!commands) return false;
    // Each value is searched for the exact, case-sensitive phrase anywhere in it.
    for (const ini::Entry& e : commands->entries)
        if (e.value.find("At Folder Select dialog") != std::string::npos) return true;
    return false;
}

}  // namespace

LeaveResult LeaveDestination(engine::RunState& state, checks::CheckUi& ui, DestinationSystem& system,
                             const std::string& decimalSeparator) {
    // Trimmed in the state itself, so the caller sees the trimmed folder afterwards.
    state.installDir = text::Trim(state.installDir);
    if (!SideBySideConfirmed(state, ui, system)) return Stay(LeaveFocus::Folder);
    // After trimming, an empty or one-character folder is refused with [DestinationFolder] key 1.
    if (state.installDir.size() <= 1) {
        ui.Warn(state.Expand(state.language.Text(kDestination, 1)));
        return Stay(LeaveFocus::Folder);
    }
    if (!SpaceAccepted(state, ui, system, decimalSeparator)) return Stay(LeaveFocus::Folder);

    const engine::CustomListControl& list = state.controls.customList;
    // A shown and enabled custom list needs a selection within its items. A selection of -1 means
    // nothing chosen, and the list's caption is shown as the warning.
    if (list.shown && list.enabled && (list.selected < 0 || static_cast<size_t>(list.selected) >= list.items.size())) {
        ui.Warn(list.caption);
        return Stay(LeaveFocus::CustomList);
    }
    if (!ComponentSelectionAccepted(state)) {
        ui.Warn(state.Message(engine::msg::kSelectComponent));
        return Stay(LeaveFocus::Components);
    }
    if (HasFolderSelectCommands(state)) {
        switch (system.RunFolderSelectCommands()) {
            case actions::StageEnd::Abort:
                // An aborted command stage ends the setup with the kCorrupted exit code.
                return {LeaveResult::Kind::End, LeaveFocus::None, engine::exitcode::kCorrupted};
            case actions::StageEnd::StayOnPage: return Stay();
            case actions::StageEnd::Done: break;
        }
    }
    // Choosing all users without administrator rights never moves on to the next page. A yes whose
    // elevated restart starts ends this run. A no, or a restart that does not start, stays on the
    // page.
    if (state.scopeChoiceShown && state.scopeChoiceItem == kAllUsersItem && !state.system.administrator) {
        if (ui.AskYesNo(state.Message(engine::msg::kAllUsersNeedsAdministrator), false) &&
            system.RestartElevated(checks::AllUsersRestartArguments(state)))
            return {LeaveResult::Kind::End, LeaveFocus::None, engine::exitcode::kCorrupted};
        return Stay();
    }
    // A default LeaveResult means Next.
    return {};
}

}  // namespace wizard
