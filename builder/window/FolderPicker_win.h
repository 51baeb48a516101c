// The builder's folder picker: on Windows Vista and later the modern folder dialog titled "Select
// Folder", starting in start when it exists; on older systems the classic "Select Directory".
#pragma once

#include <windows.h>

#include <string>

namespace window {

// The chosen folder without a final "\"; empty when cancelled.
std::string PickFolder(HWND owner, const std::string& start);

}  // namespace window
