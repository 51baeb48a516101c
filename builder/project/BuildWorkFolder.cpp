/*
 * Names, matches and deletes build work folders. The platform constructors use these helpers, and
 * the shared destructor deletes the folder when the run ends.
 */
#include "builder/project/BuildWorkFolder.h"

#include "builder/project/DirectoryListing.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace project {

std::string BuildWorkFolderName(const std::string& desktop, const std::function<int()>& draw,
                                const std::function<bool(const std::string&)>& exists) {
    const std::string base = desktop + HostSeparator() + "VIBUILD";
    std::string name = base + std::to_string(draw());
    if (exists(name)) name = base + std::to_string(draw());
    return name;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    // An empty folder never matches, so without a known desktop nothing counts as inside it.
    return !folder.empty() && text::UpperCase(path).find(text::UpperCase(folder)) != std::string::npos;
}

void RemoveBuildWorkFolder(const std::string& folder) {
    if (folder.empty()) return;
    if (const auto entries = ListDirectory(folder)) {
        for (const DirectoryEntry& entry : *entries) {
            if (!entry.isFolder) fs::RemoveFile(folder + HostSeparator() + entry.name);
        }
    }
    fs::RemoveEmptyDirectory(folder);
}

// An empty path_, where no place was found, makes this do nothing.
BuildWorkFolder::~BuildWorkFolder() { RemoveBuildWorkFolder(path_); }

}  // namespace project
