// The "Include Uninstaller" and "Include 'Velmar Updater' tool" boxes and what switching them does to
// the options that depend on them, whether the author or the code (a new project) switches them.
// Setting a box to the state it already has changes nothing.
// The enabled state of the controls follows from these fields; the window reads it from there.
#pragma once

#include "builder/project/Project.h"

namespace project {

// Switching the uninstaller: the Programs-and-Features entry and "Close Main Executable" follow
// the new state; silent mode, restart, complete uninstallation, the running-application, setting-
// data and feedback prompts are cleared ("Complete Uninstallation" comes back ticked for a package
// whose data lies outside it); switched off, the first shortcut to the uninstaller goes. The added
// files list follows (UpdateAutomaticEntries).
void SetUninstaller(Project& project, bool on);

// Switching the update checker off clears every advanced updater option and removes the first
// shortcut to "<InstallDir>\Updater.exe"; switching it on restores none of them.
void SetUpdater(Project& project, bool on);

// The uninstaller's file names, in the Advanced tab's order.
inline constexpr const char* kUninstallerFileNames[] = {"Uninstall.exe", "Uninstall1.exe", "Uninstall2.exe"};

// A new uninstaller file name. While the uninstaller is included it is switched off with the new
// name in force, so the old records stay for the author to remove and the new one comes when the
// uninstaller is included again; true then (the window explains it).
bool ChangeUninstallerFileName(Project& project, const std::string& name);

// Whether a dependent control of the two tabs is enabled.
inline bool UninstallerOptionsEnabled(const Project& project) { return project.uninstall; }
inline bool UpdaterOptionsEnabled(const Project& project) { return project.updater; }

}  // namespace project
