// Next on the Destination page: the checks that decide whether the wizard may go on, in their order
// (trimmed folder, side-by-side confirmation, a usable folder name, free space, the custom list's
// choice, the component selection, the page's commands, the offer to restart as administrator for
// an all-users installation). Questions go through checks::CheckUi (message boxes in the wizard, a
// script in tests); what the checks ask of the system goes through DestinationSystem.
#pragma once

#include <cstdint>
#include <string>

#include "engine/actions/CommandInterpreter.h"
#include "engine/checks/CheckSystem.h"

namespace engine {
struct RunState;
}

namespace wizard {

class DestinationSystem {
public:
    virtual ~DestinationSystem() = default;
    virtual bool FolderExists(const std::string& path) = 0;
    // Bytes available to the user on the drive of path (its root as FreeSpaceRoot gives it); 0 for
    // a path without one and on failure.
    virtual uint64_t FreeBytes(const std::string& path) = 0;
    // The [Commands] of the stage "AT FOLDER SELECT DIALOG", with file-system redirection switched
    // off for a 64-bit package.
    virtual actions::StageEnd RunFolderSelectCommands() = 0;
    // Starts this setup again with administrator rights, not waiting; false when it did not start.
    virtual bool RestartElevated(const std::string& arguments) = 0;
};

// Which control takes the focus when the page stays.
enum class LeaveFocus { None, Folder, CustomList, Components };

struct LeaveResult {
    enum class Kind { Next, Stay, End } kind = Kind::Next;
    LeaveFocus focus = LeaveFocus::None;
    int exitCode = 0;  // Kind::End
};

// The checks on state.installDir (the folder field, trimmed here), state.controls and the scope
// choice. The run's required space is state.totalSize.
LeaveResult LeaveDestination(engine::RunState& state, checks::CheckUi& ui, DestinationSystem& system,
                             const std::string& decimalSeparator);

}  // namespace wizard
