// The Destination page's pure decisions: the folder the configuration gives and when it follows the
// User Information, what Browse starts in and puts into the folder field, how sizes read, which
// drive's free space counts, and the required space that follows the components.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WizardControls.h"

namespace engine {
struct RunState;
}

namespace wizard {

// Whether the folder field and Browse are disabled: [Setup] "SelectFolderMode" 3, "/DFC", or an
// installed copy that is overwritten (its folder is where it is).
bool FolderFixed(const engine::RunState& state);

// The folder the configuration gives the run as it stands: the folder "/D" names, or else the
// folder of the scope choice's selected item when the choice is shown ("InstallDir" or
// "AltInstallDir"), or else [Setup] "InstallDir"; per-language selection, expansion, trimmed.
std::string ConfiguredFolder(engine::RunState& state);

// The User Information values change through `apply`. The configured folder may name them
// (<USERNAME>, <USERCOMPANY>, <CUSTOMUSERINFO>), so a folder that can be changed and is still the
// configured one is computed again with the new values; a folder the user typed or browsed to
// stays as it is.
void ApplyUserInfo(engine::RunState& state, const std::function<void()>& apply);

// [Setup] "SelectFolderMode".
enum class FolderMode {
    AppendName = 0,  // the chosen folder plus the last name of the current one
    Chosen = 1,      // the chosen folder
    DriveOnly = 2,   // only the chosen drive
    Fixed = 3,       // the folder cannot be changed (Browse disabled)
};

// The folder the browser starts in: the one that contains `current`, or one level further up when
// that does not exist, or one more. A drive reads as "C:\".
std::string BrowseStartFolder(std::string_view current, const std::function<bool(const std::string&)>& folderExists);

// What Browse puts into the field after the user chose `chosen` while the field held `current`.
// A trailing backslash of the choice is dropped, then the mode applies; a bare drive "D:" gets its
// backslash. Mode 0 appends nothing when the current folder has no name of its own (a drive root).
std::string BrowseResult(std::string_view current, std::string_view chosen, FolderMode mode);

// "0 byte", "n bytes", then KB, MB, GB with two decimals and the user's decimal separator.
std::string FormatSize(uint64_t bytes, std::string_view decimalSeparator);

// The root ("C:\") whose free space counts for a path whose second character is ":"; empty for any
// other path (a network path, say), whose free space reads as 0.
std::string FreeSpaceRoot(std::string_view path);

// Whether the free-space check applies: a path on a lettered drive ("C:...").
bool OnLetteredDrive(std::string_view path);

// The required-space and free-space labels: [DestinationFolder] 5 or 6 with "%s" replaced by the
// formatted size, expanded.
std::string RequiredSpaceText(engine::RunState& state, uint64_t bytes, std::string_view decimalSeparator);
std::string FreeSpaceText(engine::RunState& state, uint64_t bytes, std::string_view decimalSeparator);

// The figures component sizes are taken from: [Setup] "TotalSize", "SourceSize", "AddonSize" and the
// external data file's size.
struct SpaceFigures {
    uint64_t total = 0;
    uint64_t source = 0;
    uint64_t addon = 0;
    uint64_t dataFile = 0;
};
SpaceFigures FiguresOf(const engine::RunState& state);

// A component's size as its entry shows it: the number in its size field, or with "$SIZE" the size
// of the designator its contents name ("$ALLFILES" total plus data file, "$TOTALFILES",
// "$SOURCEDIR", "$ADDONFILES", "$DATAFILE"); 0 when it names none.
uint64_t ComponentSize(const engine::ComponentEntry& entry, const SpaceFigures& figures);

// The text below the list when an entry is clicked: its description, and its size in parentheses
// when not 0 (the size alone when the description is empty).
std::string ComponentInfo(const engine::ComponentEntry& entry, const SpaceFigures& figures,
                          std::string_view decimalSeparator);

// The required space from the components ([Setup] "CalcReqSizeMethod"): method 0 subtracts every
// unticked component's size from the total plus the data file (never below 0), any other method adds
// the ticked ones' sizes. A "$DATAFILE" component counts only through a number in its size field.
uint64_t RequiredSpace(const std::vector<engine::ComponentEntry>& entries, const SpaceFigures& figures, int64_t method);

// With [Setup] "CalcCompoSize" and the list shown: the run's required space (state.totalSize)
// follows the components. Returns whether it was recomputed.
bool FollowComponents(engine::RunState& state);

// Whether at least one component is ticked, as [Setup] "CompoMustSelect" requires of a shown list.
bool ComponentSelectionAccepted(const engine::RunState& state);

}  // namespace wizard
