// The decisions of the "Files and Folders" tab that need no window: what the Add Files dialog
// proposes and accepts, which selections "Edit..." refuses, how a source-directory item's options
// are preset, the exclusion link and its restore question, and the questions that follow choosing
// a source directory (main executable, tree view, the 10,000-file warning). The tab shows the
// results; the model edits themselves are in builder/project/InstallationEdits.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/InstallationEdits.h"
#include "builder/project/Project.h"

namespace window {

// Above this many source entries the tree may take minutes to build.
inline constexpr size_t kLargeFolderEntries = 10000;

// A node of the tree as the commands see it.
struct TreeItem {
    std::string path;  // tree path, "<InstallDir>\Docs\a.txt"
    bool isFolder = false;
};

// The folder part of a tree path ("<InstallDir>\Docs" for "<InstallDir>\Docs\a.txt").
std::string TreeFolderOf(const std::string& treePath);
// The last part of a tree path.
std::string TreeNameOf(const std::string& treePath);

// Which commands of the tree's context menu a selection enables: "Create Shortcut..." exactly one
// node; "Open File Location" and "Set as Main Executable" exactly one file; "Edit..." and "Remove"
// any selection ("Create New Folder..." and "Refresh" are always enabled).
struct TreeMenuState {
    bool createShortcut = false;
    bool oneFile = false;
    bool editRemove = false;
    bool operator==(const TreeMenuState&) const = default;
};
TreeMenuState ContextMenuState(const std::vector<TreeItem>& selection);

// The destination folder "Add Files..." and "Add Folder..." propose: the focused node's path when it
// is a folder, its parent's when it is a file, "<InstallDir>" without one.
std::string ProposedDestination(const std::optional<TreeItem>& focused);

// The Add Files dialog's three uses; its caption is the invoking button's caption.
enum class AddDialogMode { AddFiles, AddFolder, Edit };

// What the dialog holds when OK is pressed.
struct AddDialogInput {
    AddDialogMode mode = AddDialogMode::AddFiles;
    std::string path;               // "Path:" (a source, or "3 files")
    std::string destinationFolder;  // as typed
    std::string fileName;
    bool fileNameEnabled = false;
};

enum class AddDialogProblem {
    None,
    EmptyDestination,       // focus the destination folder
    EmptyFileName,          // focus "File name:"
    SourceDirectoryItself,  // TabInstall/31
    SourceDirectoryFile,    // TabInstall/30 + the destination + the hint to delete and add again
};

// OK's checks; the destination folder is trimmed and loses one final "\" first (normalizedFolder
// receives it).
AddDialogProblem CheckAddDialog(const AddDialogInput& input, const project::Project& project,
                                const project::BuilderContext& context, std::string& normalizedFolder);

// The message for a problem that shows one (empty otherwise).
std::string AddDialogProblemText(AddDialogProblem problem, const AddDialogInput& input,
                                 const std::string& normalizedFolder, const project::BuilderTexts& texts);

// Why "Edit..." refuses the selection: a folder among several nodes, or an automatic entry (the
// uninstaller or the updater, with its path); nothing when the edit may go on.
std::optional<std::string> EditRefusal(const std::vector<TreeItem>& selection, const project::Project& project,
                                       const project::BuilderTexts& texts);

// The options a source-directory item's edit starts from: its own "?E" entry, for a file without
// one the first "?E" entry whose path occurs in the file's path; "Overwrite" and removal otherwise.
struct ItemOptions {
    std::string ifExists = "1";
    bool uninstall = true;
    bool operator==(const ItemOptions&) const = default;
};
ItemOptions SourceItemOptions(const std::vector<std::string>& fileOptions, const std::string& relativePath,
                              bool isFile);

// The options an added item's edit starts from: the record of the file, or for a folder the first
// record whose destination contains its path.
ItemOptions AddedItemOptions(const project::Project& project, const TreeItem& item);

// The exclusion link's text (TabInstall/99 with the count); empty without exclusions.
std::string ExclusionLinkText(const std::vector<std::string>& fileOptions, const project::BuilderTexts& texts);

// The question of the exclusion link: the excluded paths, one a line (at most 31, then "...").
std::string RestoreQuestion(const std::string& resolvedSourceDir, const std::vector<std::string>& fileOptions);

// After a new source directory was scanned: offers its main executable, and the tree view when it
// is off, and warns before showing more than 10,000 files (No clears the source directory again).
void AfterSourceDirectoryChosen(project::Project& project, const project::BuilderContext& context,
                                const std::vector<std::string>& candidates, bool firstRun,
                                project::FilesFeedback& feedback);

// "Add Folder..." on a folder of more than 10,000 entries asks first; true to go on.
bool ConfirmLargeFolder(size_t entries, project::FilesFeedback& feedback);

}  // namespace window
