// Windows effects of the uninstaller that belong to it alone, one group per file; used only by the
// *_win.cpp files. Registry, program start, rights and redirection come from shared/win.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shared/win/Registry.h"

namespace uninstall::win {

// Files (FileRemoval_win.cpp). A missing file or folder counts as removed.
bool DeleteOneFile(const std::string& path, bool& leftForRestart);
bool RemoveEmptyFolder(const std::string& path);
// Removes a folder with everything in it, never following a junction or symbolic link: a link
// inside the tree is removed as a link, its target is not touched. skip: files kept (compared
// without regard to case), with the folders that hold them.
bool RemoveFolderTree(const std::string& path, const std::vector<std::string>& skip);

// Associations (AssociationRemoval_win.cpp). Gives an extension key and its file type key
// ("<extension>file" beside it) back. When the extension key holds the file type it named before
// the install, that type is named again and restored from its "_copy" backup, which goes; otherwise
// both keys were created by the install and go with everything in them (the extension's unless
// another program has taken it over since). True when that worked (missing keys count as done).
bool GiveBackExtension(reg::Root root, const std::string& keyPath, reg::View view);

// Processes (Processes_win.cpp).
// Asks every process whose program file has this name to close (WM_CLOSE to its windows), waits up
// to timeoutMs and then ends those still running. Never touches the calling process.
void CloseProgramsNamed(const std::string& fileName, DWORD timeoutMs);
bool IsProgramRunning(const std::string& fileName);

}  // namespace uninstall::win
