// Paths as the project stores them: absolute Windows paths ("C:\Src", "\\server\share"), paths
// relative to the project folder ("Data\bin"), and on Linux ordinary absolute paths ("/srv/app").
// ResolveProjectPath turns each into a host path before the file system is touched.
#pragma once

#include <string>
#include <string_view>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace project {

// The host's path separator ('\\' on Windows, '/' elsewhere).
char HostSeparator();
// A stored path in the host's form: on Linux every "\" becomes "/"; on Windows unchanged.
std::string ToHostPath(std::string_view path);
// A host path in the stored form: on Linux every "/" becomes "\" except in an absolute path (which
// keeps its "/" form so that it stays absolute); on Windows unchanged.
std::string ToStoredPath(std::string_view path);

// Folder of the project file (host path, no final separator); for a project never saved, the folder
// "Velmar Installer" in the Documents folder followed by the expanded product name (created then).
std::string ProjectFolder(const Project& project, const BuilderContext& context);

// Expands variables (GetFullStr) and makes a relative path absolute against ProjectFolder. Paths
// with ":\", "\\" (or, on Linux, a leading "/") are absolute. An empty text gives the project folder.
std::string ResolveProjectPath(std::string_view text, const Project& project, const BuilderContext& context);

// The folder part of a path (up to, not including, its last "\" or "/"); empty when there is none.
std::string FolderOf(std::string_view path);
// The name part of a path (after its last "\" or "/").
std::string FileNameOf(std::string_view path);

}  // namespace project
