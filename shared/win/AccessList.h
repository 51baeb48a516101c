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

// Creates one folder with an access list of its own, given at creation so that nobody can put
// anything in it before, and passed on to everything inside: full control for SYSTEM and
// Administrators, read and run for Users, nothing from the parent (on a drive's root every
// authenticated user may change files). Administrators own it where this process may name them as
// owner. A log kept in it is one that OthersMayChange trusts. False when it was not created so:
// the process is no administrator (the list would lock it out), the folder exists, or creating
// failed.
bool CreateAdministratorsFolder(const std::string& folder);

}  // namespace sys
