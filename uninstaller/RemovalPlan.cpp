#include "uninstaller/RemovalPlan.h"

#include <algorithm>
#include <set>

#include "shared/fs/PathRules.h"
#include "shared/package/ProtectedRegistryKeys.h"
#include "shared/text/Text.h"

namespace uninstall {
namespace {

using paths::IsInsideFolder;
using paths::IsProtectedFolder;
using paths::SamePath;

// Every installed program's entry in Programs and Features is a key directly below this one.
constexpr std::string_view kUninstallListKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// File records. One that names a protected folder itself (whatever the spelling) is no file of
// this installation and plans nothing.
void AddPaths(std::vector<Step>& plan, Action action, const std::vector<std::string>& records,
              const PlanOptions& options) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::string path = paths::CanonicalPath(*it, options.longPath);
        if (!path.empty() && !IsProtectedFolder(path, options.protectedFolders)) plan.push_back({action, path});
    }
}

void AddCommands(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (const std::string& r : records) {
        std::optional<logformat::ExecRecord> c = logformat::ParseExec(r);
        if (c) plan.push_back({Action::RunCommand, {}, {c->command, c->parameters, c->show, c->wait, c->admin}});
    }
}

void AddEnvironment(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::optional<logformat::EnvironmentRecord> change = logformat::ParseEnvironment(*it);
        if (!change) continue;
        Step step{Action::RestoreEnvironment};
        step.environment = std::move(*change);
        plan.push_back(std::move(step));
    }
}

void AddIniValues(std::vector<Step>& plan, const std::vector<std::string>& records, const PlanOptions& options) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::optional<logformat::IniValueRecord> v = logformat::ParseIniValue(*it);
        std::string file = v ? paths::CanonicalPath(v->file, options.longPath) : std::string();
        if (!file.empty()) plan.push_back({Action::RemoveIniValue, file, {v->section, v->key}});
    }
}

void AddRegistryValues(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::optional<logformat::RegistryRecord> value = logformat::ParseRegistryValue(*it);
        if (!value) continue;
        Step step{Action::DeleteRegistryValue};
        step.registry = std::move(*value);
        plan.push_back(std::move(step));
    }
}

// The same key whatever the case of its path: the view letter and the long root name spell it.
std::string KeyIdentity(const logformat::RegistryRecord& key) {
    return text::UpperCase(logformat::FormatRegistryKey(key));
}

// An association's extension key and its file type key may have been there before the installation
// took them over: the pair is given back in one step rather than deleted as created keys (the
// Windows layer decides by what the extension key holds). Returns the other key records.
std::vector<std::string> AddExtensionKeys(std::vector<Step>& plan, const std::vector<std::string>& records) {
    std::vector<std::string> typeKeys;  // identities of the file type keys that go with the steps
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::optional<logformat::RegistryRecord> key = logformat::ParseRegistryKey(*it);
        std::optional<std::string> extension = key ? logformat::ExtensionOfKey(*key) : std::nullopt;
        if (!extension) continue;
        logformat::RegistryRecord type = *key;
        type.keyPath = type.keyPath.substr(0, type.keyPath.size() - extension->size() - 1) + *extension + "file";
        typeKeys.push_back(KeyIdentity(type));
        Step step{Action::GiveBackExtension};
        step.registry = std::move(*key);
        plan.push_back(std::move(step));
    }
    std::vector<std::string> others;
    for (const std::string& r : records) {
        std::optional<logformat::RegistryRecord> key = logformat::ParseRegistryKey(r);
        bool handled = key && (logformat::ExtensionOfKey(*key) ||
                               std::find(typeKeys.begin(), typeKeys.end(), KeyIdentity(*key)) != typeKeys.end());
        if (!handled) others.push_back(r);
    }
    return others;
}

// The list of installed programs itself holds every product's entry: it is never deleted.
bool IsUninstallList(const logformat::RegistryRecord& key) {
    return text::EqualsNoCase(key.keyPath, kUninstallListKey);
}

// A key directly below the list: the entry the engine created for this installation.
bool IsProgramEntry(const logformat::RegistryRecord& key) {
    std::string prefix = std::string(kUninstallListKey) + "\\";
    return key.keyPath.size() > prefix.size() && text::StartsWithNoCase(key.keyPath, prefix) &&
           key.keyPath.find('\\', prefix.size()) == std::string::npos;
}

// The recorded Programs-and-Features entries go after the files, so that an interrupted removal
// still shows the product in the list. The key is the one the engine recorded, not one worked out
// again from the GUID: side-by-side installations have numbered keys.
void AddProgramEntries(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::optional<logformat::RegistryRecord> key = logformat::ParseRegistryKey(*it);
        if (!key || !IsProgramEntry(*key)) continue;
        Step step{Action::DeleteRegistryKey};
        step.registry = std::move(*key);
        plan.push_back(std::move(step));
    }
}

// Keys recorded as created are removed with what they hold, deepest first. A recorded key that is
// the parent of another recorded key was created as an intermediate level (a vendor key, say): it
// goes only when nothing else is left in it, so another product's keys beside ours survive. A
// root's first level and the other keys no installation may delete are refused, whatever the log
// says.
void AddRegistryKeys(std::vector<Step>& plan, const std::vector<std::string>& records) {
    std::vector<logformat::RegistryRecord> keys;
    std::set<std::string> identities;  // sorted: the keys below one follow it directly
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::optional<logformat::RegistryRecord> key = logformat::ParseRegistryKey(*it);
        if (!key || logformat::IsProtectedRegistryKey(key->root, key->keyPath) || IsUninstallList(*key) ||
            IsProgramEntry(*key))
            continue;
        if (identities.insert(KeyIdentity(*key)).second) keys.push_back(std::move(*key));
    }
    auto depth = [](const logformat::RegistryRecord& k) {
        return std::count(k.keyPath.begin(), k.keyPath.end(), '\\');
    };
    std::stable_sort(keys.begin(), keys.end(), [&](auto& a, auto& b) { return depth(a) > depth(b); });
    for (const auto& k : keys) {
        std::string prefix = KeyIdentity(k) + "\\";
        auto below = identities.lower_bound(prefix);
        bool isParent = below != identities.end() && below->compare(0, prefix.size(), prefix) == 0;
        Step s{Action::DeleteRegistryKey};
        s.registry = k;
        s.onlyWhenEmpty = isParent;
        plan.push_back(s);
    }
}

void AddFolders(std::vector<Step>& plan, const std::vector<std::string>& records, const PlanOptions& options) {
    std::vector<std::string> folders;
    std::set<std::string> seen;  // upper-cased: one folder whatever the case
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::string f = paths::CanonicalPath(*it, options.longPath);
        if (f.empty() || IsProtectedFolder(f, options.protectedFolders)) continue;
        if (seen.insert(text::UpperCase(f)).second) folders.push_back(f);
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](auto& a, auto& b) { return paths::PathDepth(a) > paths::PathDepth(b); });
    for (const std::string& f : folders) plan.push_back({Action::RemoveEmptyFolder, f});
}

// The installation folder goes as a whole only when this installation created it (it is among the
// recorded folders: a folder that existed before may hold the user's own files), it is absolute,
// not a protected folder, and holds no protected folder (a destination such as "C:\Users" would
// otherwise take every profile with it).
bool MayRemoveTree(const std::string& folder, const LogContents& log, const PlanOptions& options) {
    const paths::ProtectedFolders& guarded = options.protectedFolders;
    if (folder.empty() || IsProtectedFolder(folder, guarded)) return false;
    const std::string& programGroup = log.general.programGroupDir;
    if (!programGroup.empty() && SamePath(folder, paths::CanonicalPath(programGroup, options.longPath))) return false;
    const std::vector<std::string>& created = log.Records(LogSection::Folders);
    if (std::none_of(created.begin(), created.end(),
                     [&](const std::string& f) { return SamePath(paths::CanonicalPath(f, options.longPath), folder); }))
        return false;
    auto holds = [&](const std::string& s) { return !s.empty() && IsInsideFolder(s, folder); };
    return std::none_of(guarded.folders.begin(), guarded.folders.end(), holds) &&
           std::none_of(guarded.parentsOfProtected.begin(), guarded.parentsOfProtected.end(), holds);
}

}  // namespace

std::vector<Step> BuildRemovalPlan(const LogContents& log, const PlanOptions& given) {
    // Every record is checked against the protected folders: they are brought to their form once.
    PlanOptions options = given;
    options.protectedFolders = paths::CanonicalFolders(given.protectedFolders);
    std::vector<Step> plan;
    const GeneralSettings& g = log.general;
    AddCommands(plan, log.Records(LogSection::ExecAtUninstallStart));
    if (g.closeMainExe && !g.mainExecutable.empty())
        plan.push_back({Action::CloseProgram, g.mainExecutable, {g.appName}});
    if (!g.closeApp.empty()) plan.push_back({Action::CloseProgram, g.closeApp, {g.closeAppName}});
    AddCommands(plan, log.Records(LogSection::ExecBeforeUninstall));

    // Registrations need their files, so they are undone before any file goes.
    AddPaths(plan, Action::RemoveFont, log.Records(LogSection::Fonts), options);
    AddPaths(plan, Action::UnregisterTypeLibrary, log.Records(LogSection::TypeLibrary), options);
    AddPaths(plan, Action::UnregisterAssembly, log.Records(LogSection::NetAssembly), options);
    AddPaths(plan, Action::UnregisterActiveX, log.Records(LogSection::ActiveX), options);
    AddPaths(plan, Action::RemoveScreenSaver, log.Records(LogSection::ScreenSaver), options);
    const std::vector<std::string>& wallpapers = log.Records(LogSection::Wallpaper);
    if (!wallpapers.empty()) plan.push_back({Action::RestoreWallpaper, wallpapers.front()});
    AddEnvironment(plan, log.Records(LogSection::Environment));
    AddIniValues(plan, log.Records(LogSection::IniValues), options);
    AddRegistryValues(plan, log.Records(LogSection::RegistryValues));
    AddRegistryKeys(plan, AddExtensionKeys(plan, log.Records(LogSection::RegistryKeys)));
    AddPaths(plan, Action::RemoveFile, log.Records(LogSection::Files), options);
    AddFolders(plan, log.Records(LogSection::Folders), options);
    std::string installDir = paths::CanonicalPath(g.installDir, options.longPath);
    if (g.force && !options.beforeReinstall && MayRemoveTree(installDir, log, options))
        plan.push_back({Action::RemoveFolderTree, installDir});
    AddProgramEntries(plan, log.Records(LogSection::RegistryKeys));
    AddCommands(plan, log.Records(LogSection::ExecAfterUninstall));
    return plan;
}

bool MustHandOver(const std::string& program, const std::vector<Step>& plan) {
    return std::any_of(plan.begin(), plan.end(), [&](const Step& s) {
        return (s.action == Action::RemoveFile && SamePath(s.path, program)) ||
               (s.action == Action::RemoveFolderTree && IsInsideFolder(program, s.path));
    });
}

}  // namespace uninstall
