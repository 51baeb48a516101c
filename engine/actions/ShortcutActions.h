// Shortcuts: .lnk files made through the shell's link object, recorded in the uninstall log.
//
// A [Shortcuts] record has nine fields: link path (location folder, "\", name, ".lnk"), target,
// description, parameters, working folder, icon file, icon index, show mode ("MAXIMIZED",
// "MINIMIZED", anything else normal) and run as administrator ("YES" or not). The decisions below
// are portable; ShortcutActions_win.cpp creates the links.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/InstallRunActions.h"

namespace actions {

// [Shortcuts], in key order, filtered by the Additional Tasks boxes.
ActionResult CreateShortcuts(InstallContext& context);

// Which Additional Tasks box a record's whole text (upper-cased, any field) falls under.
bool MentionsStartMenu(std::string_view recordText);  // "PROGRAMGROUP>", "PROGRAMSMENU>", "STARTMENU>"
bool MentionsDesktop(std::string_view recordText);    // "DESKTOP>"
// Whether the boxes let the record through: a record that mentions an unticked box's location
// anywhere (its parameters too) is not made.
bool TaskBoxesAllow(std::string_view recordText, bool startMenuTicked, bool desktopTicked);

// The link path before expansion, adapted to the scope: a current-user install without
// administrator rights turns each all-users location ("<CommonDesktop>", ...) into the user's own;
// an all-users install with administrator rights turns each user location into the all-users one;
// otherwise the path stays as written. The first occurrence of each name is replaced, any case.
std::string LocationForScope(std::string_view linkPath, bool currentUserScope, bool administrator);

// With several versions side by side, a desktop link named "<AppName>.lnk" is named after the
// product text (name and version) instead, so each version keeps its own desktop icon.
std::string SideBySideLinkPath(std::string_view linkPath, std::string_view productText);

// Show commands written into the link.
inline constexpr int kShowNormal = 1;         // SW_SHOWNORMAL
inline constexpr int kShowMaximized = 3;      // SW_SHOWMAXIMIZED
inline constexpr int kShowMinNoActivate = 7;  // SW_SHOWMINNOACTIVE
int ShowCommandFor(std::string_view showField);

// A whole decimal number, or 0 for anything else (empty, letters, a sign alone, too large).
int NumberOrZero(std::string_view text);

// What one link is made of, expanded.
struct ShortcutLink {
    std::string path;  // the .lnk file
    std::string target;
    std::string description;
    std::string parameters;
    std::string workingFolder;  // empty: the target's folder when the target exists, else none
    std::string iconFile;       // empty: the shell's default (the target's own icon)
    int iconIndex = 0;
    int showCommand = kShowNormal;
    bool runAsAdministrator = false;
};

// What the link depends on besides its record.
struct ShortcutSettings {
    bool currentUserScope = false;
    bool administrator = false;
    bool sideBySide = false;      // [Setup] "IfInstalled" is 3
    std::string productText;      // "<AppName> <AppVersion>" expanded
    bool updateOnLaunch = false;  // [Setup] "CheckUpdateOnLaunch"
    std::string mainExecutable;   // expanded
    std::string installDir;
};

// The link a nine-field record makes. The main program's link is routed through the update
// checker when updates are checked on launch: it starts "<InstallDir>\Updater.exe" with
// "/L \"program\"" and shows the program's icon.
ShortcutLink LinkFromRecord(const std::vector<std::string>& fields, const ShortcutSettings& settings,
                            const std::function<std::string(std::string_view)>& expand);

// Sets the run-as-administrator flag (RunAsUser, 0x2000 in the link flags: bit 0x20 of the byte
// at offset 21) in the bytes of a saved .lnk file. False, and the bytes unchanged, when they are
// not a shell link (header size 0x4C and the link CLSID).
bool SetRunAsAdministratorFlag(std::string& linkBytes);

// The compatibility record that marks a program to run as administrator, for the registry action.
std::vector<std::string> RunAsAdministratorRecord(std::string_view target);

}  // namespace actions
