// Windows effects of the install run, kept apart from its sequence (InstallRun_win.cpp).
#pragma once

#include <optional>
#include <string>

#include "engine/actions/InstallRunUi.h"

namespace actions::win {

// Sleeps in short slices, letting window messages run.
void Wait(InstallUi& ui, unsigned milliseconds);
// Starts a program through the shell; when wait is set, polls every 100 ms (messages run) until it
// ends. nullopt when it could not be started, else its exit code (0 when not waited for).
std::optional<unsigned long> StartProgram(InstallUi& ui, const std::string& file, const std::string& parameters,
                                          int show, bool wait, const char* verb = nullptr);
bool DirectoryExists(const std::string& path);
bool CreateOneDirectory(const std::string& path);
bool FileExists(const std::string& path);
// Clears the read-only attribute; false when the file was not read-only or that failed.
void MakeWritable(const std::string& path);
// "a.b.c.d" from the file's version resource; nullopt without one.
std::optional<std::string> FileVersion(const std::string& path);
// Loads the library and calls its DllUnregisterServer when it exports one; every failure ignored.
void UnregisterLibrary(const std::string& path);
bool CopyReplacing(const std::string& from, const std::string& to);
void DeleteIfExists(const std::string& path);
void SystemBeep();

}  // namespace actions::win

namespace actions::win {
// One association-changed notification with no item.
void NotifyAssociationsChanged();
// The setting change "Environment" to all top-level windows, aborting for hung ones, 5000 ms.
void BroadcastEnvironmentChange();
}  // namespace actions::win
