#include "uninstaller/RemovalPlan.h"

#include <algorithm>

#include "shared/text/Text.h"
#include "uninstaller/PathRules.h"

namespace uninstall {
namespace {

const char* const kRoots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

void AddPaths(std::vector<Step>& plan, Action action, const std::vector<std::string>& records) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (IsAbsolutePath(*it)) plan.push_back({action, NormalizePath(*it), {}});
}

void AddCommands(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (const std::string& r : records) {
        std::vector<std::string> f = text::SplitRecord(r);
        if (f.empty() || f[0].empty()) continue;
        f.resize(5);
        plan.push_back({Action::RunCommand, {}, f});
    }
}

void AddEnvironment(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const std::string& r = *it;
        if (r.size() < 3) continue;
        std::string kind = text::UpperCase(r.substr(0, 1));
        if (kind != "W" && kind != "U" && kind != "D") continue;
        std::string level = text::UpperCase(r.substr(1, 1));
        size_t sep = r.find(text::kFieldSeparator, 2);
        std::string name = r.substr(2, sep == std::string::npos ? std::string::npos : sep - 2);
        std::string value = sep == std::string::npos ? std::string() : r.substr(sep + 2);
        if (name.empty()) continue;
        plan.push_back({Action::RestoreEnvironment, {}, {kind, level, name, value}});
    }
}

void AddIniValues(std::vector<Step>& plan, const std::vector<std::string>& records) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::vector<std::string> f = text::SplitRecord(*it);
        if (f.size() != 3 || !IsAbsolutePath(f[0])) continue;
        plan.push_back({Action::RemoveIniValue, NormalizePath(f[0]), {f[1], f[2]}});
    }
}

std::string KeyIdentity(const std::vector<std::string>& f) {
    return text::UpperCase(f[0] + f[1] + "\\" + f[2]);
}

// Keys recorded as created are removed with what they hold, deepest first. A recorded key that is
// the parent of another recorded key was created as an intermediate level (a vendor key, say): it
// goes only when nothing else is left in it, so another product's keys beside ours survive.
void AddRegistryKeys(std::vector<Step>& plan, const std::vector<std::string>& records) {
    std::vector<std::vector<std::string>> keys;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::vector<std::string> f;
        if (!ParseRegistryRecord(*it, false, f)) continue;
        bool seen = std::any_of(keys.begin(), keys.end(), [&](auto& k) { return KeyIdentity(k) == KeyIdentity(f); });
        if (!seen) keys.push_back(f);
    }
    auto depth = [](const std::vector<std::string>& k) { return std::count(k[2].begin(), k[2].end(), '\\'); };
    std::stable_sort(keys.begin(), keys.end(), [&](auto& a, auto& b) { return depth(a) > depth(b); });
    for (const auto& k : keys) {
        std::string prefix = KeyIdentity(k) + "\\";
        bool isParent = std::any_of(keys.begin(), keys.end(), [&](auto& other) {
            return KeyIdentity(other).rfind(prefix, 0) == 0;
        });
        Step s{Action::DeleteRegistryKey, {}, k};
        s.onlyWhenEmpty = isParent;
        plan.push_back(s);
    }
}

void AddFolders(std::vector<Step>& plan, const std::vector<std::string>& records, const PlanOptions& options) {
    std::vector<std::string> folders;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (!IsAbsolutePath(*it)) continue;
        std::string f = NormalizePath(*it);
        if (IsProtectedFolder(f, options.systemFolders)) continue;
        if (std::none_of(folders.begin(), folders.end(), [&](auto& x) { return text::EqualsNoCase(x, f); }))
            folders.push_back(f);
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](auto& a, auto& b) { return PathDepth(a) > PathDepth(b); });
    for (const std::string& f : folders) plan.push_back({Action::RemoveEmptyFolder, f, {}});
}

// The installation folder goes as a whole only when it is absolute, not a system folder and holds
// no system folder (a destination such as "C:\Users" would otherwise take every profile with it).
bool MayRemoveTree(const std::string& folder, const std::string& programGroup, const PlanOptions& options) {
    if (!IsAbsolutePath(folder) || IsProtectedFolder(folder, options.systemFolders)) return false;
    if (!programGroup.empty() && SamePath(folder, programGroup)) return false;
    return std::none_of(options.systemFolders.begin(), options.systemFolders.end(),
                        [&](const std::string& s) { return !s.empty() && IsInsideFolder(s, folder); });
}

}  // namespace

bool ParseRegistryRecord(const std::string& record, bool withValue, std::vector<std::string>& fields) {
    if (record.size() < 2) return false;
    std::string view = text::UpperCase(record.substr(0, 1));
    if (view != "D" && view != "3" && view != "6") return false;
    std::string rest = record.substr(1);
    std::string valueName;
    if (withValue) {
        size_t sep = rest.find(text::kFieldSeparator);
        if (sep == std::string::npos) return false;
        valueName = rest.substr(sep + 2);
        rest = rest.substr(0, sep);
    }
    size_t slash = rest.find('\\');
    if (slash == std::string::npos) return false;
    std::string root = text::UpperCase(rest.substr(0, slash));
    std::string path = rest.substr(slash + 1);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.empty() || std::none_of(std::begin(kRoots), std::end(kRoots), [&](const char* r) { return root == r; }))
        return false;
    fields = {view, root, path};
    if (withValue) fields.push_back(valueName);
    return true;
}

std::string RemoveListEntry(const std::string& list, const std::string& entry) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    bool removed = false;
    std::string out;
    bool first = true;
    for (const std::string& p : parts) {
        if (!removed && !entry.empty() && text::EqualsNoCase(p, entry)) {
            removed = true;
            continue;
        }
        if (!first) out += ';';
        out += p;
        first = false;
    }
    return removed ? out : list;
}

Step UninstallEntryStep(const GeneralSettings& general) {
    std::string root = general.currentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
    std::string key;
    if (!general.guid.empty()) key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + general.guid + "_vi";
    return {Action::DeleteRegistryKey, {}, {"D", root, key}};
}

std::vector<Step> BuildRemovalPlan(const LogContents& log, const PlanOptions& options) {
    std::vector<Step> plan;
    const GeneralSettings& g = log.general;
    AddCommands(plan, log.execAtStart);
    if (g.closeMainExe && !g.mainExecutable.empty())
        plan.push_back({Action::CloseProgram, g.mainExecutable, {g.appName}});
    if (!g.closeApp.empty()) plan.push_back({Action::CloseProgram, g.closeApp, {g.closeAppName}});
    AddCommands(plan, log.execBefore);

    // Registrations need their files, so they are undone before any file goes.
    AddPaths(plan, Action::RemoveFont, log.fonts);
    AddPaths(plan, Action::UnregisterTypeLibrary, log.typeLibraries);
    AddPaths(plan, Action::UnregisterAssembly, log.assemblies);
    AddPaths(plan, Action::UnregisterActiveX, log.activeX);
    AddPaths(plan, Action::RemoveScreenSaver, log.screenSavers);
    if (!log.wallpapers.empty()) plan.push_back({Action::RestoreWallpaper, log.wallpapers.front(), {}});
    AddEnvironment(plan, log.environment);
    AddIniValues(plan, log.iniValues);
    for (auto it = log.registryValues.rbegin(); it != log.registryValues.rend(); ++it) {
        std::vector<std::string> f;
        if (ParseRegistryRecord(*it, true, f)) plan.push_back({Action::DeleteRegistryValue, {}, f});
    }
    AddRegistryKeys(plan, log.registryKeys);
    AddPaths(plan, Action::RemoveFile, log.files);
    AddFolders(plan, log.folders, options);
    if (g.force && !options.beforeReinstall && MayRemoveTree(g.installDir, g.programGroupDir, options))
        plan.push_back({Action::RemoveFolderTree, NormalizePath(g.installDir), {}});
    Step entry = UninstallEntryStep(g);
    if (!entry.fields[2].empty()) plan.push_back(entry);
    AddCommands(plan, log.execAfter);
    return plan;
}

bool MustHandOver(const std::string& program, const std::vector<Step>& plan) {
    return std::any_of(plan.begin(), plan.end(), [&](const Step& s) {
        return (s.action == Action::RemoveFile && SamePath(s.path, program)) ||
               (s.action == Action::RemoveFolderTree && IsInsideFolder(program, s.path));
    });
}

}  // namespace uninstall
