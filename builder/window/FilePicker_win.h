// The system's open and save dialogs for one file.
#pragma once

#include <windows.h>

#include <string>

namespace window {

struct FilePick {
    const wchar_t* filter = nullptr;            // "Name\0*.ext\0" pairs, ending in an extra "\0"
    const wchar_t* defaultExtension = nullptr;  // without the dot; nullptr for none
    std::string folder;                         // where the dialog starts (empty: its own choice)
    std::string name;                           // the file name offered
    bool save = false;                          // a save dialog, which asks before replacing a file
};

// The chosen file's path; empty when cancelled.
std::string PickFile(HWND owner, const FilePick& pick);

}  // namespace window
