// The Add Files dialog of the "Files and Folders" tab, in its three uses ("Add Files...", "Add
// Folder...", "Edit..."): the source path, its modification line, the destination folder (a list of
// destination variables, editable), the file name, "If File Exists:", "Remove on uninstall" and
// "Include the last folder name". The tab fills in what the dialog starts with and which fields are
// enabled; OK checks the input (FilesPageRules.h) and keeps the dialog open on a problem.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"
#include "builder/window/FilesPageRules.h"
#include "shared/win/Dialog.h"

namespace window {

struct AddDialogState {
    AddDialogMode mode = AddDialogMode::AddFiles;
    std::string caption;  // the invoking button's caption
    std::string path;     // a source path, or the count followed by " files"
    bool pathBrowse = false;
    std::string destinationFolder = "<InstallDir>";
    bool destinationEnabled = true;
    // A source-directory item: the destination's "..." explains why names cannot change there.
    bool sourceDirectoryItem = false;
    std::string fileName;
    bool fileNameEnabled = false;
    ItemOptions options;
    bool lastFolderEnabled = false;
    bool lastFolder = false;
};

class AddFilesDialog : public ui::Dialog {
public:
    // help opens the installer-variables help topic (the destination's "..." and "Help").
    AddFilesDialog(const project::Project& project, const project::BuilderContext& context, AddDialogState state,
                   std::function<void()> help);

    // Modal over owner; true on OK, with State() holding what the author entered (the destination
    // folder trimmed and without a final "\").
    bool Run(HINSTANCE instance, HWND owner);
    const AddDialogState& State() const { return state_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void ShowModified();
    void BrowseSource();
    bool Accept();

    const project::Project& project_;
    const project::BuilderContext& context_;
    AddDialogState state_;
    std::function<void()> help_;
};

// "Create New Folder...": asks for a folder name (builder texts TabInstall/34 caption, /35 prompt,
// "New Folder" proposed). Empty when cancelled.
std::string AskNewFolderName(HINSTANCE instance, HWND owner, const project::BuilderTexts& texts);

// The destination variables the destination folder offers, "<InstallDir>" first.
const std::vector<std::string>& DestinationVariables();

// "2024-05-17 14:03<TAB>Size: 1.50 MB (1572864 bytes)" for an existing file, "-" otherwise.
std::string ModifiedLine(const std::string& path);

}  // namespace window
