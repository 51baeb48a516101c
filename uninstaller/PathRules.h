// Lexical rules for Windows paths named in an uninstall log. The uninstaller decides with them what
// it may touch before it touches anything: only absolute paths, folders compared without regard to
// case, and never a protected folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace uninstall {

// "C:\..." or "\\server\share\..."; anything else (relative, "C:x", empty) is not absolute.
bool IsAbsolutePath(std::string_view path);

// Forward slashes become backslashes, repeated separators collapse (the leading "\\" of a UNC path
// stays), "." components disappear, ".." removes the component before it (never the root), and a
// trailing backslash goes except after a drive ("C:\"). Empty for a path that is not absolute.
std::string NormalizePath(std::string_view path);

// True when path lies strictly inside folder (both normalised, compared without regard to case).
bool IsInsideFolder(std::string_view path, std::string_view folder);
bool SamePath(std::string_view a, std::string_view b);

// Number of components below the root: "C:\" 0, "C:\a" 1, "C:\a\b" 2.
size_t PathDepth(std::string_view path);

// A folder the uninstaller never removes: a path shorter than four characters after normalising,
// or one equal to any of the system folders given (the known folders of the machine, resolved by
// the caller). A path that is not absolute counts as protected too.
bool IsProtectedFolder(std::string_view folder, const std::vector<std::string>& systemFolders);

}  // namespace uninstall
