// The numbering of the application's files: which [Files] key each entry of the source file list
// and of the added files list gets, the value written under it, and which file goes into the data
// archive under the same decimal name.
//
//   keys 0 .. S-1      source file list (package type 0 only), flags from the file option entries
//   keys S .. S+A-1    added files list, flags as the author set them
//
// An entry that gets no key (a skipped empty folder, a file bound for <SetupTempDir>, an empty
// destination) still uses up its number, so the keys can have gaps; "TotalFiles" counts them all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/project/Project.h"

namespace build {

enum class Origin { SourceList, AddedList };

struct PlannedFile {
    Origin origin;
    size_t index;            // position in its list
    size_t listSize;         // length of that list, for the progress bar
    std::string key;         // decimal [Files] key = data archive entry name
    std::string value;       // destination, "?", if-exists digit, uninstall digit
    std::string sourcePath;  // file to pack; empty for folders and for the builder's own uninstaller
};

struct FilesPlan {
    std::vector<PlannedFile> files;      // in key order
    std::vector<size_t> setupTempFiles;  // added entries bound for <SetupTempDir>, in list order
    long long totalFiles = 0;            // S + A, gaps included
    long long sourceFiles = 0;           // S
    long long addonFiles = 0;            // A
};

bool IsBuilderUninstaller(std::string_view source);  // "<VIDir>\Uninstall.exe", any case
bool IsSetupTempDestination(std::string_view destination);

// project.sourceFiles must have been scanned from resolvedSourceDir. resolve turns a stored
// added-file source into a host path (ResolveProjectPath).
FilesPlan PlanFiles(const project::Project& project, const std::string& resolvedSourceDir, bool excludeEmptyFolders,
                    const std::function<std::string(const std::string&)>& resolve);

}  // namespace build
