// Starting programs and opening folders and web pages for the builder window's commands.
#pragma once

#include <windows.h>

#include <string>

namespace window {

// Starts file with parameters through the shell on behalf of owner (verb "runas" when runAsAdmin;
// the shell shows no error dialogs). With wait, lets the window's messages run until the program
// ends; without, pauses 300 ms. *exitCode (when given) takes the program's exit code as text, "0"
// until it reports one. False when the program could not be started.
bool ExecCmd(HWND owner, const std::string& file, const std::string& parameters, int show, bool wait, bool runAsAdmin,
             std::string* exitCode = nullptr);

// Opens a folder in the file manager, or a document or web address with its program.
void OpenWithShell(HWND owner, const std::string& target);

}  // namespace window
