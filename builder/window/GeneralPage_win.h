// The General page's five tabs (GeneralPage.rc): Information, Parameters, Requirements,
// Prerequisites (PrerequisitesTab_win.h) and Output, with the rules of their controls.
#pragma once

#include <memory>

#include "builder/window/BuilderPage_win.h"

namespace window {

// The tab of the General page at position tab (0 Information ... 4 Output).
std::unique_ptr<BuilderPage> CreateGeneralTab(PageHost& host, int tab);

}  // namespace window
