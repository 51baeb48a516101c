// The pickers of the "Files and Folders" tab: the open-file dialog (one or several files) and the
// folder picker. UTF-8 paths in and out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace window {

// An open-file dialog with the filter "Any Files (*.*)"; nothing when cancelled. startFile, when it
// names a file, is where the dialog starts.
std::vector<std::string> PickFiles(HWND owner, bool several, const std::string& startFile = {});

// The system's folder picker, starting at startFolder when it exists; empty when cancelled.
std::string PickFolder(HWND owner, const std::string& title, const std::string& startFolder);

}  // namespace window
