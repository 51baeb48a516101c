// A file the author chose for a project field while the project keeps relative paths ("Use
// Relative Paths" of the file options): a file inside the project's folder is kept relative to
// it; one outside is copied into the project's folder and kept by its name, after a note or a
// question to the author.
#pragma once

#include <windows.h>

#include <string>

namespace window {

enum class OutsideFile {
    kCopyAfterNote,  // tell the author, then copy
    kAskToCopy,      // ask; No keeps the file where it is, by its full path
};

// The path to keep for file; owner owns the message box.
std::string KeepRelativeFile(HWND owner, const std::string& file, const std::string& projectFolder,
                             OutsideFile outside);

}  // namespace window
