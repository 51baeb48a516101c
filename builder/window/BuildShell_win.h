// What the Build commands and the Files and Folders tab show and start: the build's message boxes
// (build::Prompt) over an owner window, the built package, a file in the file manager, the
// hourglass.
#pragma once

#include <windows.h>

#include <string>

#include "builder/package/BuildObserver.h"

namespace window {

// The message-box icon flag of a build prompt's icon (0 for none).
UINT IconFlag(build::Icon icon);

// The prompt's icon, buttons and title over owner; the pressed button as the build's answer.
build::Answer ShowPrompt(HWND owner, const build::Prompt& prompt);

// Opens the package with the shell's "open" verb, its folder as working folder. False when nothing
// was started.
bool StartPackage(const std::string& setupFile);

// Starts the file manager with the file selected in its folder.
void ShowInFolder(const std::string& file);

// The hourglass while a scan, a rebuild of the tree or the file measurement blocks the window.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace window
