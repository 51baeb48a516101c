// Starts the author's signing command after a build ("Sign setup file after building").
#pragma once

#include <string>

namespace build {

// Windows: "cmd.exe" with the command as its parameters, in a normal window, without waiting.
// Linux: the command through /bin/sh, waited for, so that an unattended build ends with the
// package signed. False when the command cannot be started.
bool StartSignCommand(const std::string& command);

}  // namespace build
