// The uninstaller's decisions: which steps it takes, in which order, on which paths and keys. The
// plan is built from the log alone (plus the machine's system folders for the protection rule);
// the Windows layer only carries the steps out.
//
// Order: commands of the start stage, closing the program, commands of the before stage, then the
// records in the reverse of the order the install run made them (registrations, screen saver,
// wallpaper, environment, INI values, registry values, registry keys, files, folders), the whole
// installation folder when forced, the Programs-and-Features key the engine recorded in
// [RegistryKeys], commands of the after stage.
#pragma once

#include <string>
#include <vector>

#include "shared/fs/PathRules.h"
#include "uninstaller/UninstallLog.h"

namespace uninstall {

enum class Action {
    RunCommand,             // fields: command, parameters, show mode, wait, run as administrator
    CloseProgram,           // path: program file (full path or file name); fields[0]: display name
    UnregisterActiveX,      // path
    UnregisterAssembly,     // path
    UnregisterTypeLibrary,  // path
    RemoveFont,             // path
    RemoveScreenSaver,      // path
    RestoreWallpaper,       // path: the wallpaper before the install (may be empty)
    RestoreEnvironment,     // environment
    RemoveIniValue,         // path: INI file; fields: section, key
    DeleteRegistryValue,    // registry (view, root, key path, value name)
    GiveBackExtension,      // registry: an association's extension key, with its file type key
    DeleteRegistryKey,      // registry (view, root, key path); onlyWhenEmpty
    RemoveFile,             // path
    RemoveEmptyFolder,      // path
    RemoveFolderTree,       // path: the installation folder
};

struct Step {
    Step(Action action, std::string path = {}, std::vector<std::string> fields = {})
        : action(action), path(std::move(path)), fields(std::move(fields)) {}

    Action action;
    std::string path;
    std::vector<std::string> fields;
    logformat::RegistryRecord registry;
    logformat::EnvironmentRecord environment;
    bool onlyWhenEmpty = false;
};

struct PlanOptions {
    // "/R": a removal before a new install or the rollback of a failed one. The installation folder
    // is then never removed as a whole (the records are reversed exactly).
    bool beforeReinstall = false;
    // The machine's known folders (program files, Windows, profile folders ...), already resolved.
    paths::ProtectedFolders protectedFolders;
    // Long names for 8.3 short ones; every path of the plan is canonical and long.
    paths::LongPathResolver longPath;
};

std::vector<Step> BuildRemovalPlan(const LogContents& log, const PlanOptions& options);

// True when the plan would have to delete this running program itself (it is one of the files to
// remove, or lies in the folder that goes as a whole): it then hands the work to a copy of itself.
bool MustHandOver(const std::string& program, const std::vector<Step>& plan);

}  // namespace uninstall
