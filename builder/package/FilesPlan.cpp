/*
 * Builds the FilesPlan in two passes, the source list and then the added list. Each entry is
 * numbered by its position, so the [Files] key and the data archive entry name agree. Entries
 * skipped here still use up their number, which is why the totals are taken from the list sizes
 * before either pass.
 */
#include "builder/package/FilesPlan.h"

#include "builder/project/InstallationFiles.h"
#include "shared/text/Text.h"

namespace build {

bool IsBuilderUninstaller(std::string_view source) { return text::EqualsNoCase(source, "<VIDir>\\Uninstall.exe"); }

bool IsSetupTempDestination(std::string_view destination) {
    return text::FindNoCase(destination, "<SetupTempDir>") != std::string_view::npos;
}

FilesPlan PlanFiles(const project::Project& project, const std::string& resolvedSourceDir, bool excludeEmptyFolders,
                    const std::function<std::string(const std::string&)>& resolve) {
    FilesPlan plan;
    // Outside kDataInside the source list contributes nothing, so S is 0 and the added entries'
    // keys start at 0.
    const size_t sourceCount = project.packageType == project::kDataInside ? project.sourceFiles.size() : 0;
    const size_t addedCount = project.addedFiles.size();
    plan.sourceFiles = static_cast<long long>(sourceCount);
    plan.addonFiles = static_cast<long long>(addedCount);
    plan.totalFiles = plan.sourceFiles + plan.addonFiles;

    for (size_t i = 0; i < sourceCount; ++i) {
        const std::string& entry = project.sourceFiles[i];
        bool folder = project::IsFolderEntry(entry);
        if (folder && excludeEmptyFolders) continue;
        std::string relative = project::RelativeSourcePath(entry, resolvedSourceDir);
        std::string value = project::SourceEntryDestination(entry, resolvedSourceDir) + "?" +
                            project::SourceEntryFlags(project.fileOptions, relative);
        plan.files.push_back(
            {Origin::SourceList, i, sourceCount, std::to_string(i), std::move(value), folder ? std::string() : entry});
    }

    for (size_t j = 0; j < addedCount; ++j) {
        const project::AddedFile& added = project.addedFiles[j];
        if (added.destination.empty()) continue;
        if (IsSetupTempDestination(added.destination)) {
            plan.setupTempFiles.push_back(j);
            continue;
        }
        // Calling back() is safe here only because empty destinations were skipped above. A
        // trailing backslash marks a folder, which gets a key but no file to pack.
        bool folder = added.destination.back() == '\\';
        if (folder && excludeEmptyFolders) continue;
        // The builder's own uninstaller gets its key but travels separately in the setup archive.
        std::string source = folder || IsBuilderUninstaller(added.source) ? std::string() : resolve(added.source);
        // Keys continue after the whole source list: with S = 3 the added entry j = 2 gets key
        // "5". Its value reads like "<dest>?11", with the if-exists and uninstall digits appended.
        plan.files.push_back({Origin::AddedList, j, addedCount, std::to_string(sourceCount + j),
                              added.destination + "?" + added.ifExists + added.uninstall, std::move(source)});
    }
    return plan;
}

}  // namespace build
