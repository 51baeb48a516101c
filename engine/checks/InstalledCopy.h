// The search for an installed copy of the product: its Programs-and-Features key (the GUID, or a
// side-by-side key GUID + "_vi" + 1..9) in the scope's registry root and, when that finds nothing,
// in the other root. A key counts only when its "UninstallString" names an existing uninstaller
// program with its uninstall log beside it, so a damaged or foreign key is passed over and nothing
// but such an uninstaller is ever started (nor its folder overwritten).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/actions/SystemQueries.h"

namespace checks {

// What the search found.
struct InstalledCopy {
    std::string keyName;       // "GUID" or "GUID_vi<n>"
    std::string uninstaller;   // full path of the uninstaller program
    std::string version;       // "DisplayVersion"; empty when the key has none
    bool currentUser = false;  // found under HKEY_CURRENT_USER
};

// The uninstaller named by an "UninstallString": the text, trimmed, with one pair of enclosing
// quotes removed, when it is an absolute path ("C:\..." or "\\server\share\...") of an ".exe" file
// with no further quotes (so no arguments), no "." or ".." step and no wildcard. Whether the file
// exists is the caller's test. Nothing for any other text.
std::optional<std::string> UninstallerPath(std::string_view uninstallString);

struct SearchInput {
    std::string guid;          // [Setup] "GUID"
    bool currentUser = false;  // the scope the run starts with
    bool view64 = false;       // a 64-bit package reads the 64-bit view
    bool numberedKeys = true;  // unless "-nocheckvi"
    bool otherRoot = true;     // unless "-nocheckrev"
    // The other root is searched only when the package may install for either scope or updates a
    // copy, or its destination folder already exists (someone installed it, perhaps elsewhere).
    bool scopeChoice = false;  // [Setup] "InstallLevel" above 1
    bool upgradeMode = false;
    bool destinationExists = false;
};

// The numbered keys 9 down to 1, then the GUID's own key, in the scope's root; then, when allowed,
// the same in the other root.
std::optional<InstalledCopy> FindInstalledCopy(const SearchInput& input, actions::SystemQueries& system);

}  // namespace checks
