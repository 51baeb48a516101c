// Windows effects of the uninstaller, one group per file; used only by the *_win.cpp files.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shared/package/UninstallLogFormat.h"

namespace uninstall::win {

// Registry (RegistryRemoval_win.cpp). x64 decides what the default view means.
HKEY RootKey(reg::Root root);
REGSAM ViewFlag(logformat::RegistryView view, bool x64);
bool DeleteRegistryValue(HKEY root, const std::string& key, const std::string& name, REGSAM view);
// Deletes the key with everything below it, or only when it holds nothing (onlyWhenEmpty). A key
// that does not exist counts as removed.
bool DeleteRegistryKey(HKEY root, const std::string& key, REGSAM view, bool onlyWhenEmpty);

// Files (FileRemoval_win.cpp). A missing file or folder counts as removed.
bool DeleteOneFile(const std::string& path, bool& leftForRestart);
bool RemoveEmptyFolder(const std::string& path);
// Removes a folder with everything in it, never following a junction or symbolic link: a link
// inside the tree is removed as a link, its target is not touched. skip: files kept (compared
// without regard to case), with the folders that hold them.
bool RemoveFolderTree(const std::string& path, const std::vector<std::string>& skip);

// Processes (Processes_win.cpp).
// Starts a program or opens a document; waits when asked and gives the exit code (or -1).
bool RunProgram(const std::string& file, const std::string& parameters, int show, bool wait, bool elevated,
                int& exitCode);
// Asks every process whose program file has this name to close (WM_CLOSE to its windows), waits up
// to timeoutMs and then ends those still running. Never touches the calling process.
void CloseProgramsNamed(const std::string& fileName, DWORD timeoutMs);
bool IsProgramRunning(const std::string& fileName);

// Redirection of the system folder for a 32-bit process on 64-bit Windows, looked up at run time.
void DisableFsRedirection();

bool RunningAsAdministrator();
void RestartWindows();

}  // namespace uninstall::win
