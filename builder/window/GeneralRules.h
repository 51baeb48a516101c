// The General page's change rules that do not need a window: the install level's effect on the
// installation directories, and the choice lists built from builder texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/project/Project.h"

namespace window {

// A new install level: for the all-users levels (1, 2) an "<AppData>" installation directory moves
// to the alternative directory and its first "<AppData>" becomes "<ProgramFiles>"; for the
// current-user levels (0, 3) "Run as Administrator" goes off and a "<ProgramFiles>" directory
// moves likewise the other way. Variables compare without regard to case. Marks the project
// modified.
void ChangeInstallLevel(project::Project& project, int level);

// The entries of a choice list given as one builder text with "#" between them; empty for an
// empty text.
std::vector<std::string> SplitChoices(std::string_view text);

// The placeholder address a download package's data file takes when the web site field is empty.
inline constexpr std::string_view kPlaceholderDataUrl = "https://www.example.com/data.zip";

// A new package type: the data file name becomes empty (type 0), "Data.zip" (type 1) or the web
// site followed by "/data.zip" (type 2); "Internet Connection" is required exactly for type 2;
// with the uninstaller included, "Complete Uninstallation" follows the type (off for type 0, on
// otherwise). Marks the project modified.
void ChangePackageType(project::Project& project, int type);

}  // namespace window
