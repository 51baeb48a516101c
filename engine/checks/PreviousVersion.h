// What happens when the product is already installed, before anything else is checked: the
// installed copy is uninstalled first (after asking, or silently), overwritten in place, kept with
// the new version installed beside it, or left alone, as [Setup] "IfInstalled" says (4 asks the
// user). An upgrade package ([Setup] "UpgradeMode") requires an installed copy, optionally within
// a version range ("CheckVersions", "CheckMinVer", "CheckMaxVer"), and overwrites it.
//
// Overwrite mode continues the installed copy: the new files go into its folder, its uninstall
// log is continued under its uninstaller's name (so files only the old version installed are still
// removed later), its Programs-and-Features key and scope are kept and its program group stays.
#pragma once

#include <optional>
#include <string>

#include "engine/checks/InstalledCopy.h"
#include "engine/checks/Prerequisites.h"

namespace checks {

// How long the wait for an uninstaller goes on before it asks (interactive) or gives up (silent):
// a process of the same file name may belong to another product, or hang.
inline constexpr int kUninstallerAskAfterMs = 30 * 1000;
inline constexpr int kUninstallerSilentLimitMs = 15 * 60 * 1000;

// The search for the run's product (the scope, the package's view and the options of this run).
std::optional<InstalledCopy> SearchInstalledCopy(const CheckContext& c);

// The previous-version handling of the first activation: may uninstall the installed copy, switch
// the run to overwrite mode or to a side-by-side installation, or end the run (exit code 11 when
// the user declines, 12 when an upgrade finds nothing suitable to update).
[[nodiscard]] std::optional<engine::RunEnd> HandlePreviousVersion(const CheckContext& c);

// Upgrade mode's version range; an empty bound does not limit. Versions compare by ParseVersion.
bool InUpgradeRange(const std::string& installed, const std::string& minimum, const std::string& maximum);

// The installed copy's program group below the scope's Start-menu programs folder, from its log's
// [General] "ProgramGroupDir"; nothing when the group lies elsewhere or is too short to be one.
std::optional<std::string> ProgramGroupBelow(const std::string& programGroupDir, const std::string& programsFolder);

}  // namespace checks
