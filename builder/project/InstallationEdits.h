// The edits of the "Files and Folders" tab on the model: adding files and folders, removing items
// (source-directory items become "?D" exclusions), restoring them, per-item options of source
// directory items ("?E"), created folders, the main executable and choosing the source directory.
// The window asks its questions through FilesFeedback and rebuilds its tree afterwards.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace project {

class FilesFeedback {
public:
    virtual ~FilesFeedback() = default;
    virtual bool Ask(const std::string& question) = 0;  // Yes/No; true for Yes
    virtual void Inform(const std::string& message) = 0;
};

// What the Add Files dialog says about the files being added.
struct AddSettings {
    std::string destinationFolder = "<InstallDir>";  // without final "\"
    std::string fileName;                            // one file only; empty keeps the names
    std::string ifExists = "1";
    bool uninstall = true;
};

// Adds files (host paths). base is the folder whose structure is kept below the destination folder
// (a dropped folder); empty: the first file's folder. Hidden files and excluded extensions are
// skipped (reported for a single file), an existing destination is replaced only when the author
// agrees. With "Use Relative Paths" a source inside the project folder is stored relative to it.
void AddFiles(Project& project, const BuilderContext& context, const std::vector<std::string>& files,
              const AddSettings& settings, FilesFeedback& feedback, const std::string& base = {});

// Adds a folder with everything in it (the scan's hidden, empty-folder and extension options apply);
// with includeLastFolderName the folder's own name stays in the destinations. confirmEntries, when
// given, hears the number of entries found before anything is added and may refuse them all.
void AddFolder(Project& project, const BuilderContext& context, const std::string& folder, const AddSettings& settings,
               bool includeLastFolderName, FilesFeedback& feedback,
               const std::function<bool(size_t entries)>& confirmEntries = nullptr);

// "Edit..." on added items (not source-directory items). One file: its record takes the source
// (made relative under "Use Relative Paths" when it lies in the project folder), the destination
// folder + file name and the options. One folder: every record below it moves to the destination
// folder, keeping the structure below the folder, and takes the options. Several items: each moves
// into the destination folder under its own file name and takes the options.
struct EditedItem {
    std::string treePath;
    bool isFolder = false;
};
void EditAddedItems(Project& project, const BuilderContext& context, const std::vector<EditedItem>& items,
                    const std::string& source, const AddSettings& settings);

// True when the tree path names an item of the scanned source directory.
bool IsSourceDirectoryItem(const Project& project, const BuilderContext& context, const std::string& treePath);
// The tree paths among treePaths that name items of the scanned source directory, in their order.
std::vector<std::string> SourceDirectoryItems(const Project& project, const BuilderContext& context,
                                              const std::vector<std::string>& treePaths);

// Removes items of the tree (files or folders, by tree path), one after the other. Added items leave
// the added files list; source-directory items leave the source file list and get an exclusion entry
// (not while the data is kept outside the setup file). The automatic entries switch their option off
// instead; the root clears the whole installation directory. A single removal that leaves only the
// root also empties the main executable and switches the automatic entries off.
void RemoveItems(Project& project, const BuilderContext& context, const std::vector<EditedItem>& items);

// Deletes every exclusion and rescans the source directory without exclusions.
void RestoreExclusions(Project& project, const BuilderContext& context);

// Sets the if-exists choice and uninstall flag of source-directory items given by tree path. Default
// options ("1", removal on) delete the entries instead of writing them.
void SetSourceItemOptions(Project& project, const std::vector<std::string>& treePaths, bool isFolder,
                          const std::string& ifExists, bool uninstall);

// Appends a created folder below base (a tree path): empty source, destination ending with "\".
void CreateFolder(Project& project, const std::string& base, const std::string& name);

// The main executable's consequences: the finish page launches it; withShortcuts replaces the
// "<AppName>" shortcuts in the Programs menu and on the Desktop with ones to it.
void SetMainExe(Project& project, bool withShortcuts);

// A newly chosen source directory (host path; empty clears it). With "Use Relative Paths" a folder
// inside the project folder is stored relative to it. Clears the file option entries and the main
// executable and scans the folder; returns the main-executable candidates.
std::vector<std::string> ChooseSourceDirectory(Project& project, const BuilderContext& context,
                                               const std::string& folder, FilesFeedback& feedback);

// The "..." of a prerequisite link or of a prerequisite's command: the chosen file (host path) is
// carried in the setup archive to "<SetupTempDir>\" + its name, the link text. With relativePath a
// file inside the project folder is recorded relative to it; one outside is to be copied into the
// project folder (copyTo, replacing a file there) and is recorded by its bare name.
struct LinkFile {
    std::string link;
    std::string source;
    std::string copyTo;  // host path the chosen file goes to first; empty: no copy
};
LinkFile PlanLinkFile(const Project& project, const BuilderContext& context, const std::string& chosen,
                      bool relativePath);
// The added-files record whose destination is the link (compared without case) takes the source;
// without one a record is appended (overwrite, removed on uninstall).
void RecordLinkFile(Project& project, const LinkFile& file);

// "Refresh": rescans the source directory with exclusions and cleans the added files list by the
// hidden, empty-folder and extension options.
void RefreshFiles(Project& project, const BuilderContext& context);

}  // namespace project
