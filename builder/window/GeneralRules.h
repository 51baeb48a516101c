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

}  // namespace window
