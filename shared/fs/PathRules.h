// Lexical rules for Windows paths, shared by the engine and the uninstaller: both decide with them
// what may be touched before anything is. Every spelling Windows accepts for a folder is brought
// to one canonical form first, so that a protected folder cannot be reached by another name:
// "\\?\C:\Windows", "\\.\C:\Windows", "\\?\UNC\host\share", the administrative share
// "\\localhost\C$\Windows", "C:\Windows." and "C:\Windows \" (Windows drops trailing dots and
// spaces), forward slashes, repeated separators, "." and "..". Short 8.3 names need the file
// system: the caller resolves them (LongPathResolver) before these rules compare.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace paths {

// "C:\...", "\\server\share\..." or one of the prefixed forms above; anything else (relative,
// "C:x", "\App", a device such as "\\.\PhysicalDrive0") is not absolute.
bool IsAbsolutePath(std::string_view path);

// The canonical form: prefixes removed ("\\?\UNC\s\x" becomes "\\s\x"), an administrative share
// "\\any-host\X$\..." becomes "X:\..." (so a share on this machine meets the local folder),
// backslashes only, no empty, "." or trailing-dot-or-space components, ".." removing the
// component before it (never the root), no trailing backslash except after a drive ("C:\").
// Empty for a path that is not absolute.
std::string NormalizePath(std::string_view path);

// True when path lies strictly inside folder (both canonical, compared without regard to case).
bool IsInsideFolder(std::string_view path, std::string_view folder);
bool SamePath(std::string_view a, std::string_view b);

// Number of components below the root: "C:\" 0, "C:\a" 1, "C:\a\b" 2.
size_t PathDepth(std::string_view path);

// The folders nothing may remove as a whole, resolved by the caller for this machine.
struct ProtectedFolders {
    std::vector<std::string> folders;  // the known folders: Windows, program files, profile folders ...
    // Folders whose direct subfolders are protected too: the parent of the profiles (every user's
    // profile, not just this one's).
    std::vector<std::string> parentsOfProtected;
    // Set by CanonicalFolders: the entries are canonical already and are compared as they stand.
    bool canonical = false;
};

// The same folders in canonical form (entries that are no absolute path dropped): checking many
// paths against them then brings each entry to its form once instead of on every check.
ProtectedFolders CanonicalFolders(const ProtectedFolders& protectedFolders);

// A folder that is never removed: a path shorter than four characters once canonical, one that is
// not absolute, one of the folders given, or a direct subfolder of a parent given.
bool IsProtectedFolder(std::string_view folder, const ProtectedFolders& protectedFolders);

// Gives a path its long form (8.3 short names replaced); the Windows side asks the file system,
// tests give a table. Called with canonical paths; an empty function leaves paths as they are.
using LongPathResolver = std::function<std::string(const std::string&)>;

// NormalizePath, then the resolver, then NormalizePath again (the resolver may return any
// spelling). Empty for a path that is not absolute.
std::string CanonicalPath(std::string_view path, const LongPathResolver& longPath);

// The folder part of a path: everything before its last backslash or slash (empty without one).
std::string FolderOf(std::string_view path);

// The program part of a command line as Windows splits it: the text in the leading double quotes,
// or everything up to the first space. Programs the uninstaller starts must name an absolute path
// here: a bare name would be searched for, starting with the current and the program's folder.
std::string ProgramOfCommandLine(std::string_view commandLine);

}  // namespace paths
