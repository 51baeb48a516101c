/*
 * Locates an installed copy of the product through its uninstall registry key and checks the
 * uninstaller that the key names. FindInstalledCopy searches the scope's root through SearchRoot,
 * then the other root when the input allows it. SearchRoot tries the numbered side-by-side keys
 * from 9 down before the plain GUID key. ReadKey accepts a key only when UninstallerPath accepts
 * its UninstallString and both that program and its log exist.
 */
#include "engine/checks/InstalledCopy.h"

#include "engine/actions/InstalledProgramEntry.h"
#include "shared/package/UninstallLogFormat.h"
#include "shared/text/Text.h"

namespace checks {
namespace {

constexpr int kMaxSideBySide = 9;

// Splits on backslashes and tests each step, including the empty ones; for "a\..\b" the steps are
// a, .. and b, and it returns true at the second.
bool HasDotStep(std::string_view path) {
    size_t start = 0;
    for (;;) {
        size_t end = path.find('\\', start);
        // When no separator is left, the step is the rest of the path.
        std::string_view step = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (step == "." || step == "..") return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::optional<InstalledCopy> ReadKey(actions::SystemQueries& system, actions::RegistryRoot root,
                                     const std::string& keyName, bool view64) {
    const std::string key = std::string(actions::kUninstallListKey) + "\\" + keyName;
    std::optional<actions::RegistryValue> command = system.ReadRegistry(root, key, "UninstallString", view64);
    if (!command || command->type != actions::RegistryValue::Type::String) return std::nullopt;
    std::optional<std::string> path = UninstallerPath(command->text);
    // The uninstaller works only with its log beside it; a key whose program has none names some
    // other program (cmd.exe, say), which is never started nor taken as the folder to overwrite.
    if (!path || !system.FileExists(*path) || !system.FileExists(logformat::LogNameFor(*path))) return std::nullopt;
    InstalledCopy copy;
    copy.keyName = keyName;
    copy.uninstaller = *path;
    std::optional<actions::RegistryValue> version = system.ReadRegistry(root, key, "DisplayVersion", view64);
    // A missing or non-string version leaves version empty.
    if (version && version->type == actions::RegistryValue::Type::String) copy.version = text::Trim(version->text);
    copy.currentUser = root == actions::RegistryRoot::CurrentUser;
    return copy;
}

std::optional<InstalledCopy> SearchRoot(const SearchInput& input, actions::SystemQueries& system, bool currentUser) {
    const actions::RegistryRoot root =
        currentUser ? actions::RegistryRoot::CurrentUser : actions::RegistryRoot::LocalMachine;
    // Counting down means the highest numbered side-by-side key wins over lower ones and over the
    // plain GUID key.
    if (input.numberedKeys)
        for (int n = kMaxSideBySide; n >= 1; --n)
            if (auto copy = ReadKey(system, root, input.guid + "_vi" + std::to_string(n), input.view64)) return copy;
    return ReadKey(system, root, input.guid, input.view64);
}

}  // namespace

std::optional<std::string> UninstallerPath(std::string_view uninstallString) {
    std::string path = text::Trim(uninstallString);
    // Only one pair of outer quotes comes off; any quote left inside then fails the next check,
    // which rules out arguments after a quoted path.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = text::Trim(path.substr(1, path.size() - 2));
    if (path.find_first_of("\"*?<>|/") != std::string::npos) return std::nullopt;
    // The path must be longer than the bare "C:\", so "C:\a.exe" passes and "C:\" does not.
    bool drivePath = path.size() > 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\';
    bool networkPath =
        path.size() > 5 && path.compare(0, 2, "\\\\") == 0 && path[2] != '\\' && path[2] != '?' && path[2] != '.';
    if (!drivePath && !networkPath) return std::nullopt;
    // Any colon after the drive, as in "C:\a.exe:s", refuses the path; dot steps are tested from
    // the third character, past the drive or the leading backslashes.
    if (path.find(':', 2) != std::string::npos || HasDotStep(path.substr(2))) return std::nullopt;
    // The character before ".exe" must not be a backslash, so "C:\dir\.exe" with no file name is
    // refused.
    if (!text::EndsWithNoCase(path, ".exe") || path[path.size() - 5] == '\\') return std::nullopt;
    return path;
}

std::optional<InstalledCopy> FindInstalledCopy(const SearchInput& input, actions::SystemQueries& system) {
    // A GUID that is empty or holds a backslash names no key of its own (the engine never writes one).
    if (input.guid.empty() || input.guid.find('\\') != std::string::npos) return std::nullopt;
    if (auto copy = SearchRoot(input, system, input.currentUser)) return copy;
    if (!input.otherRoot) return std::nullopt;
    // Example: a current-user scope with no choice, no upgrade mode and no existing folder never
    // looks under HKEY_LOCAL_MACHINE.
    if (!input.scopeChoice && !input.upgradeMode && !input.destinationExists) return std::nullopt;
    return SearchRoot(input, system, !input.currentUser);
}

}  // namespace checks
