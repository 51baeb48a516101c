// "Create Data File..." of the Tools menu without its windows: packs a folder chosen by the author
// into an archive beside the setup file with the 7-Zip console ("<VIDir>\Data\7za.exe a ..."), then
// sets the project up to ship it: 7-Zip in the added files list (once), a command that extracts
// the archive after installation, and the uninstaller's "Complete Uninstallation" as the author
// answers. 7-Zip's own failure is not detected (its exit code is not looked at); the archive is
// expected at the path given.
#pragma once

#include <optional>
#include <string>

#include "builder/package/BuildObserver.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace build {

// What the tool asks of the window that hosts it.
class DataFileToolHost {
public:
    virtual ~DataFileToolHost() = default;
    // The folder to pack, without a trailing backslash; nullopt when none was picked.
    virtual std::optional<std::string> PickFolder() = 0;
    // An input box; nullopt on Cancel.
    virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;
    virtual void Show(const Prompt& prompt) = 0;
    virtual Answer Ask(const Prompt& prompt) = 0;
    // Runs the program in a normal window and waits for it while the window keeps responding;
    // false when it could not be started.
    virtual bool RunAndWait(const std::string& program, const std::string& parameters) = 0;
};

struct DataFileToolResult {
    bool archiveMade = false;        // 7-Zip ran; the project was changed
    std::string archivePath;         // beside the setup file
    bool addedFilesChanged = false;  // the installation files tree needs refreshing
};

DataFileToolResult CreateDataFile(project::Project& project, const project::BuilderContext& context,
                                  DataFileToolHost& host);

// The added files entry that carries 7-Zip to the setup temporary folder; the command that
// extracts the archive of this file name (beside the package) into the installation folder.
project::AddedFile SevenZipSetupTempEntry();
project::Record ExtractDataFileCommand(const std::string& archiveFileName);

}  // namespace build
