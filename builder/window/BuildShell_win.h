// What the build commands show and start through the shell: the build's message boxes
// (build::Prompt) over an owner window, the built package, and its folder in the file manager.
#pragma once

#include <windows.h>

#include <string>

#include "builder/package/BuildObserver.h"

namespace window {

// The prompt's icon, buttons and title over owner; the pressed button as the build's answer.
build::Answer ShowPrompt(HWND owner, const build::Prompt& prompt);

// Opens the package with the shell's "open" verb, its folder as working folder. False when nothing
// was started.
bool StartPackage(const std::string& setupFile);

// Starts the file manager with the file selected in its folder.
void ShowInFolder(const std::string& file);

}  // namespace window
