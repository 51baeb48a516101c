// The General page's Prerequisites tab (PrerequisitesTab.rc): the six built-in runtimes, each
// required with a minimum version (the choice is enabled only while its box is ticked), the link
// to their download addresses in the Options dialog, and the "Additional Prerequisites:" list with
// Add, Edit, Remove, Duplicate and Rearrange over the prerequisite editor (PrerequisiteEditor_win.h).
// Enter, Insert and Delete in the list act as Edit, Add and Remove; Ctrl+A selects every row.
#pragma once

#include <memory>

#include "builder/window/BuilderPage_win.h"

namespace window {

std::unique_ptr<BuilderPage> CreatePrerequisitesTab(PageHost& host);

}  // namespace window
