// The rights of the running program and the restart of Windows (Privileges_win.cpp).
#pragma once

namespace sys {

enum class Group { Administrators, PowerUsers };

// Whether the process token holds the built-in group enabled (a group that is present but only
// used to deny, as for a user kept at standard rights by UAC, does not count).
bool IsMember(Group group);

// Asks Windows to restart; when that is refused, enables the shutdown privilege of the process
// token and asks once more. Returns whether a restart was started.
bool RestartWindows();

}  // namespace sys
