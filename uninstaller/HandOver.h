// A running program cannot delete its own file on Windows. An uninstaller that must remove itself
// therefore copies itself into a fresh temporary folder, starts the copy with "/_ORIGIN=" naming
// itself and "/_ORIGINPID=" naming its process, and ends; the copy waits for that process to end,
// does the removal, deletes the original and its log, and leaves its own file to be removed at the
// next restart.
#pragma once

#include <string>

#include "uninstaller/CommandLine.h"

namespace uninstall {

// Starts the copy; false when that was not possible (the caller then removes in place).
bool HandOver(const std::string& self, const CommandLine& line, bool elevate);

// This process as the copy recognises it.
OriginProcess ThisProcess();

// How long the copy waits: for the original process to end, then for its file to become deletable
// (a virus scanner or the system may hold an ended program's file for a moment). Without a process
// to wait for, only the file is watched, for as long as the process would have been waited for.
struct OriginWait {
    unsigned processEndMs = 120000;
    unsigned fileReleaseMs = 5000;
};

// In the copy: waits until the original has ended (as far as the limits allow), then deletes it
// and its log. True when both are gone; what cannot be deleted is scheduled for deletion at the
// next restart.
bool RemoveOrigin(const std::string& origin, const std::optional<OriginProcess>& process,
                  const OriginWait& limits = {});
// In the copy: its own file and temporary folder go at the next restart.
void ScheduleOwnRemoval(const std::string& self);

}  // namespace uninstall
