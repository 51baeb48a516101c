/*
 * Runs the "Create Data File" tool entirely through a DataFileToolHost. It checks that 7za.exe
 * sits beside the builder, asks the host for a folder and an archive name, confirms replacing an
 * existing archive, and has the host run 7za to pack the folder next to the setup file. Only after
 * 7za was started does it change the project: it adds the 7za entry when none is carried, appends
 * the extract command, and sets the uninstaller's forced mode from the author's answer. A cancel
 * or refusal before that returns the default result with the project untouched.
 */
#include "builder/package/CreateDataFile.h"

#include "builder/package/OutputPaths.h"
#include "builder/project/ProjectPaths.h"
#include "builder/project/ToolSwitches.h"
#include "shared/fs/FileIo.h"
#include "shared/package/SetupArchive.h"
#include "shared/text/Text.h"

namespace build {
namespace {

constexpr const char* kEmptyLine = "\r\n\r\n";

}  // namespace

// Its destination lies under <SetupTempDir>, so PlanFiles puts it in setupTempFiles rather than
// giving it a [Files] key.
project::AddedFile SevenZipSetupTempEntry() { return {"<VIDir>\\Data\\7za.exe", "<SetupTempDir>\\7za.exe", "1", "1"}; }

project::Record ExtractDataFileCommand(const std::string& archiveFileName) {
    // 7-Zip's "x" extracts with folder paths, "-o" names the target folder and "-aoa" overwrites
    // existing files without asking; <CurrentDir> points at the archive beside the package.
    return {"<SetupTempDir>\\7za.exe",
            "x \"<CurrentDir>\\" + archiveFileName + "\" -o\"<InstallDir>\" -aoa",
            "Normal",
            "After Installation",
            "Yes",
            "Any",
            "No"};
}

DataFileToolResult CreateDataFile(project::Project& project, const project::BuilderContext& context,
                                  DataFileToolHost& host) {
    DataFileToolResult result;
    const std::string sevenZip = BuilderFile(context, "\\Data", package::kSevenZipEntry);
    if (!fs::FileExists(sevenZip)) {
        host.Show({"Error: file 7za.exe not found.\r\n\r\nPlease reinstall Velmar Installer.", "", Icon::Error});
        return result;
    }
    std::optional<std::string> folder = host.PickFolder();
    if (!folder || folder->empty()) return result;
    while (folder->size() > 1 && (folder->back() == '\\' || folder->back() == '/')) folder->pop_back();

    const std::string title = context.texts.Get("Messages", 11);
    std::optional<std::string> name = host.AskText(title, context.texts.Get("Messages", 12), "Data.zip");
    if (!name || name->empty()) return result;
    // A name with no dot gets ".zip", so "Data" becomes "Data.zip", while "Data.7z" is kept as
    // typed and 7-Zip then packs in that format.
    if (name->find('.') == std::string::npos) *name += ".zip";

    const std::string archive = project::FolderOf(GetSetupFile(project, context)) + project::HostSeparator() + *name;
    if (fs::FileExists(archive)) {
        Prompt replace{
            context.texts.Get("Messages", 13) + "\r\n" + archive + kEmptyLine + context.texts.Get("Messages", 14),
            title, Icon::Question, Buttons::YesNo};
        if (host.Ask(replace) != Answer::Yes) return result;
        // Removed first because 7-Zip's "a" would otherwise add to the old archive instead of
        // replacing it.
        fs::RemoveFile(archive);
    }
    // 7-Zip takes the format from the archive's extension; "folder\*" adds everything below it.
    if (!host.RunAndWait(sevenZip, "a \"" + archive + "\" \"" + *folder + "\\*\"")) return result;
    result.archiveMade = true;
    result.archivePath = archive;

    bool carried = false;
    for (const project::AddedFile& added : project.addedFiles)
        carried = carried || text::UpperCase(added.destination) == "<SETUPTEMPDIR>\\7ZA.EXE";
    if (!carried) {
        project.addedFiles.push_back(SevenZipSetupTempEntry());
        result.addedFilesChanged = true;
    }
    project.commands.push_back(ExtractDataFileCommand(project::FileNameOf(archive)));
    project.SetModified();

    host.Show({context.texts.Get("Messages", 15) + "\r\n" + archive + kEmptyLine + context.texts.Get("Messages", 16),
               title, Icon::Information});
    if (host.Ask({context.texts.Get("Messages", 17), kProductTitle, Icon::Question, Buttons::YesNo}) == Answer::Yes) {
        const size_t entries = project.addedFiles.size();
        // Comparing the list size before and after is how an uninstaller entry added by
        // SetUninstaller is noticed.
        project::SetUninstaller(project, true);  // may add the uninstaller's own entry
        result.addedFilesChanged = result.addedFilesChanged || project.addedFiles.size() != entries;
        project.uninstallForce = true;
    } else {
        project.uninstallForce = false;
    }
    return result;
}

}  // namespace build
