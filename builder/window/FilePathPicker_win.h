// The "Select File or Folder" picker behind every "..." of the list editors: the installation
// files tree of the project as it stands, and the path of the chosen node ("<InstallDir>\bin\App.exe").
#pragma once

#include <windows.h>

#include <string>

#include "builder/window/BuilderPage_win.h"

namespace window {

// Shows the picker opened on old (a tree path; "<MainExecutable>" stands for the main executable)
// over owner (the main window when null); returns the chosen path, or old on Cancel.
std::string GetFilePath(PageHost& host, const std::string& old, HWND owner = nullptr);

}  // namespace window
