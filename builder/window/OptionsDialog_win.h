// The Options dialog of the builder window. This build carries its user-interface language choice:
// the names of the "Data\Lng\*.ini" files of the builder directory.
#pragma once

#include <string>

#include "builder/window/BuilderPage_win.h"

namespace window {

// Shows the dialog with language selected; true on OK, with language the chosen name.
bool ChooseLanguage(PageHost& host, std::string& language);

}  // namespace window
