/*
 * Turns project settings and builder-folder names into host paths, and formats byte counts for
 * status text. GetSetupFile expands and resolves the output folder, joins the file name and makes
 * sure it ends in ".exe".
 */
#include "builder/package/OutputPaths.h"

#include <cstdio>

#include "builder/project/Expand.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"

namespace build {

std::string GetSetupFile(const project::Project& project, const project::BuilderContext& context) {
    std::string folder =
        project::ResolveProjectPath(project::GetFullStr(project.setupFolder, project, context), project, context);
    // An empty folder, or one without a trailing separator, gets a separator so that the file name
    // is added as a child of the folder instead of being glued onto its name.
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += project::HostSeparator();
    std::string path = project::ToHostPath(project::GetFullStr(folder + project.setupFileName, project, context));
    std::string name = project::FileNameOf(path);
    size_t dot = name.rfind('.');
    // Only the file name's last extension is compared, in any case: "Setup.EXE" stays as it is,
    // while "Setup" and "Setup.exe.bak" both gain ".exe".
    if (dot == std::string::npos || text::UpperCase(name.substr(dot)) != ".EXE") path += ".exe";
    return path;
}

std::string BuilderFile(const project::BuilderContext& context, std::string_view relative) {
    return project::ToHostPath(context.builderDir + std::string(relative));
}

std::string BuilderFile(const project::BuilderContext& context, std::string_view folder, std::string_view name) {
    return BuilderFile(context, std::string(folder) + "\\" + std::string(name));
}

std::string BytesToStr(uint64_t count) {
    struct Unit {
        uint64_t size;
        const char* format;
    };
    static constexpr Unit kUnits[] = {{1ull << 30, "%.2f GB"}, {1ull << 20, "%.2f MB"}, {1ull << 10, "%.2f KB"}};
    char buffer[64];
    for (const Unit& unit : kUnits) {
        // Units are tried from largest to smallest, and the first one the count reaches wins. For
        // example, 1572864 / 2^20 = 1 gives "1.50 MB", while 512 reaches no unit and becomes "512
        // bytes".
        if (count / unit.size > 0) {
            std::snprintf(buffer, sizeof buffer, unit.format, static_cast<double>(count) / unit.size);
            return buffer;
        }
    }
    return std::to_string(count) + " bytes";
}

}  // namespace build
