// The uninstall log, as any bytes, through the uninstaller's reading into its removal plan. The
// plan never deletes a protected folder, whatever spelling the log uses for it (prefixes, shares,
// trailing dots, 8.3 names, ".."): no file, empty-folder or tree step stands on one, a tree step
// holds none, and no key deletion takes a root, a first-level key or the list of installed
// programs (an association's extension key is given back, not deleted). Every path in a step is already canonical.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/fs/PathRules.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/ProtectedRegistryKeys.h"
#include "shared/text/Text.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/UninstallLog.h"

namespace {

// A machine's folders as the system reports them (a trailing backslash on the temporary folder).
paths::ProtectedFolders MachineFolders() {
    paths::ProtectedFolders folders;
    folders.folders = {
        "C:\\Windows",
        "C:\\Windows\\System32",
        "C:\\Windows\\Fonts",
        "C:\\Program Files",
        "C:\\Program Files (x86)",
        "C:\\Program Files\\Common Files",
        "C:\\ProgramData",
        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs",
        "C:\\Users\\Public",
        "C:\\Users\\Public\\Documents",
        "C:\\Users\\me",
        "C:\\Users\\me\\Documents",
        "C:\\Users\\me\\Desktop",
        "C:\\Users\\me\\Downloads",
        "C:\\Users\\me\\AppData\\Roaming",
        "C:\\Users\\me\\AppData\\Local",
        "C:\\Users\\me\\AppData\\Local\\Temp\\",
        "C:\\",
    };
    folders.parentsOfProtected = {"C:\\Users"};
    return folders;
}

// Short names as the file system would give them back long.
std::string LongName(const std::string& path) {
    std::string out = path;
    for (auto [shortName, longName] : {std::pair<const char*, const char*>{"\\PROGRA~1", "\\Program Files"},
                                       {"\\PROGRA~2", "\\Program Files (x86)"},
                                       {"\\WINDOW~1", "\\Windows"},
                                       {"\\DOCUME~1", "\\Documents"}}) {
        for (size_t at = text::FindNoCase(out, shortName); at != std::string::npos;
             at = text::FindNoCase(out, shortName, at + 1)) {
            size_t end = at + std::string_view(shortName).size();
            if (end == out.size() || out[end] == '\\') out.replace(at, end - at, longName);
        }
    }
    return out;
}

bool TreeHoldsProtected(const std::string& tree, const paths::ProtectedFolders& folders) {
    for (const std::string& f : folders.folders)
        if (paths::IsInsideFolder(paths::NormalizePath(f), tree)) return true;
    for (const std::string& f : folders.parentsOfProtected)
        if (paths::IsInsideFolder(paths::NormalizePath(f), tree)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const paths::ProtectedFolders folders = MachineFolders();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    uninstall::LogContents log = uninstall::ReadLog(ini::IniDocument::Parse(bytes));
    for (bool beforeReinstall : {false, true}) {
        uninstall::PlanOptions options;
        options.beforeReinstall = beforeReinstall;
        options.protectedFolders = folders;
        options.longPath = LongName;
        for (const uninstall::Step& step : uninstall::BuildRemovalPlan(log, options)) {
            using uninstall::Action;
            if (!step.path.empty() && step.action != Action::CloseProgram && step.action != Action::RestoreWallpaper &&
                paths::CanonicalPath(step.path, LongName) != step.path)
                std::abort();
            switch (step.action) {
                case Action::RemoveFile:
                case Action::RemoveEmptyFolder:
                    if (paths::IsProtectedFolder(step.path, folders)) std::abort();
                    break;
                case Action::RemoveFolderTree:
                    if (beforeReinstall || paths::IsProtectedFolder(step.path, folders) ||
                        TreeHoldsProtected(step.path, folders))
                        std::abort();
                    break;
                case Action::DeleteRegistryKey:
                    if (logformat::IsProtectedRegistryKey(step.registry.root, step.registry.keyPath) ||
                        text::EqualsNoCase(step.registry.keyPath,
                                           "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"))
                        std::abort();
                    break;
                default: break;
            }
        }
    }
    return 0;
}
