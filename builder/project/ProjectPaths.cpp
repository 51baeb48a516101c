/*
 * Splits stored paths into folder and name parts and resolves a stored path to a host path.
 * ResolveProjectPath expands variables first, then either converts an absolute path directly or
 * joins a relative one to ProjectFolder, which for an unsaved project also creates that folder.
 */
#include "builder/project/ProjectPaths.h"

#include "builder/project/Expand.h"
#include "shared/fs/FileIo.h"

namespace project {

namespace {

// On Linux an ordinary absolute path ("/srv/app") is absolute too; on Windows HostSeparator is "\"
// and the test adds nothing to the stored forms.
bool IsHostAbsolute(std::string_view path) { return HostSeparator() == '/' && !path.empty() && path[0] == '/'; }

// Both separators count, so stored and host forms split alike; "Data\bin/x.exe" gives 8.
size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

}  // namespace

std::string FolderOf(std::string_view path) {
    const size_t pos = LastSeparator(path);
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos));
}

std::string FileNameOf(std::string_view path) {
    const size_t pos = LastSeparator(path);
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string ProjectFolder(const Project& project, const BuilderContext& context) {
    // A saved project's folder is taken from its own path.
    if (project.IsSaved()) return ToHostPath(FolderOf(project.path));
    const std::string productName = GetFullStr(DefaultText(project.appName, project), project, context);
    const std::string folder = ToHostPath(context.documentsDir + "\\Velmar Installer\\" + productName);
    fs::CreateDirectories(folder);
    return folder;
}

std::string ResolveProjectPath(std::string_view input, const Project& project, const BuilderContext& context) {
    std::string path(input);
    // GetFullStr runs only when "<" or "%" appears; other paths pass unchanged.
    if (path.find_first_of("<%") != std::string::npos) path = GetFullStr(path, project, context);
    if (path.find(":\\") != std::string::npos || path.find("\\\\") != std::string::npos || IsHostAbsolute(path)) {
        return ToHostPath(path);
    }
    // One separator is put between folder and relative part, "Data\bin" becoming folder +
    // "\Data\bin"; an empty path adds nothing and yields the folder itself.
    if (!path.empty() && path[0] != '\\' && path[0] != '/') path.insert(0, "\\");
    return ToHostPath(ProjectFolder(project, context) + path);
}

}  // namespace project
