/*
 * Applies the uninstaller and update-checker switches to a Project. Each setter returns at once
 * when the state is unchanged, resets the dependent option fields, and lets UpdateAutomaticEntries
 * bring the added files up to date. When a switch goes off, it then drops the first shortcut to
 * that tool.
 */
#include "builder/project/ToolSwitches.h"

#include <algorithm>

#include "builder/project/InstallationFiles.h"
#include "shared/text/Text.h"

namespace project {
namespace {

// Column of a shortcut record that holds its target path.
constexpr size_t kShortcutTarget = 2;

// Erases just the first record whose target equals the path, ignoring case; records too short to
// have a target column are passed over.
void RemoveFirstShortcutTo(Project& project, const std::string& target) {
    auto& shortcuts = project.shortcuts;
    auto found = std::find_if(shortcuts.begin(), shortcuts.end(), [&](const Record& record) {
        return record.size() > kShortcutTarget && text::EqualsNoCase(record[kShortcutTarget], target);
    });
    if (found != shortcuts.end()) shortcuts.erase(found);
}

}  // namespace

void SetUninstaller(Project& p, bool on) {
    if (p.uninstall == on) return;
    p.uninstall = on;
    p.showAddRemove = on;
    p.silentUninstall = false;
    // Example: switched on for a package of type kDataInside, the force option stays cleared; for
    // any other type it is set.
    p.uninstallForce = on && p.packageType != kDataInside;
    p.uninstallRestart = false;
    p.uninstallCloseApp = false;
    p.uninstallSettings = false;
    p.visitUninstallPage = false;
    p.uninstallCloseMainExe = on;
    UpdateAutomaticEntries(p);
    if (!on) RemoveFirstShortcutTo(p, "<InstallDir>\\" + p.uninstallFileName);
}

void SetUpdater(Project& p, bool on) {
    if (p.updater == on) return;
    p.updater = on;
    if (!on) {
        p.checkUpdateBefore = false;
        p.checkUpdaterTitle = false;
        p.checkUseDownloader = false;
        p.updaterNewDialog = false;
        p.checkUpdateOnLaunch = false;
        p.autoCheckUpdate = false;
        p.autoSilentUpdate = false;  // "Automatically check for updates:" clears it
        p.checkUpdatePassParam = false;
        p.allowChangeUpdate = false;
        p.checkSmartNotification = false;
    }
    UpdateAutomaticEntries(p);
    if (!on) RemoveFirstShortcutTo(p, "<InstallDir>\\Updater.exe");
}

// The name is stored before SetUninstaller runs, so its shortcut removal looks for the new name.
// With the uninstaller off, only the name changes and false comes back.
bool ChangeUninstallerFileName(Project& p, const std::string& name) {
    if (p.uninstallFileName == name) return false;
    p.uninstallFileName = name;
    if (!p.uninstall) return false;
    SetUninstaller(p, false);
    return true;
}

}  // namespace project
