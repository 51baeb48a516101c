// Who may change a file or folder, read from its access list (AccessList_win.cpp). An elevated
// uninstaller trusts a log only when no one without administrator rights could have changed it.
#pragma once

#include <string>

namespace sys {

// True when the object's access list lets anyone other than SYSTEM, Administrators,
// TrustedInstaller and the user this process runs as change it: write or append (for a folder: add
// or delete entries), delete it, or change its permissions or owner; also when its owner is someone
// else (an owner may always rewrite the list), when it has no access list at all, or when the list
// cannot be read. Entries that only pass on to children are not counted.
bool OthersMayChange(const std::string& path, bool isFolder);

}  // namespace sys
