// A running program cannot delete its own file on Windows. An uninstaller that must remove itself
// therefore copies itself into a fresh temporary folder, starts the copy with "/_ORIGIN=" naming
// itself, and ends; the copy does the removal, deletes the original and its log, and leaves its
// own file to be removed at the next restart.
#pragma once

#include <string>

#include "uninstaller/CommandLine.h"

namespace uninstall {

// Starts the copy; false when that was not possible (the caller then removes in place).
bool HandOver(const std::string& self, const CommandLine& line, bool elevate);
// In the copy: waits until the original has ended and deletes it and its log.
void RemoveOrigin(const std::string& origin);
// In the copy: its own file and temporary folder go at the next restart.
void ScheduleOwnRemoval(const std::string& self);

}  // namespace uninstall
