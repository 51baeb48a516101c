// The "Files and Folders" tab of the Installation page: the source directory (chosen with "..."),
// the installation directory, the installation files tree rebuilt from the source file list and the
// added files list, the buttons and the tree's context menu that edit them, files and folders
// dropped from the file manager, the exclusion link, the "File Options" link and the main
// executable.
//
// Every command that changes the project runs as one PageHost::ChangeProject call around a model
// edit of builder/project/InstallationEdits.h, so every tab is stored before it and loaded after
// it; the tree is rebuilt by Load. Questions go through message boxes over the main window.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/project/FileTree.h"
#include "builder/window/BuilderPage_win.h"
#include "builder/window/FileTreeView_win.h"
#include "builder/window/FilesPageRules.h"
#include "builder/window/TreeMultiSelect_win.h"

namespace window {

class FilesPage : public BuilderPage {
public:
    explicit FilesPage(PageHost& host);
    ~FilesPage() override;

    void Retranslate(const project::BuilderTexts& texts) override;
    void Load(const project::Project& project) override;
    void Store(project::Project& project) override;
    void Layout(int width, int height) override;
    bool HasField(const std::string& field) const override;
    void FocusField(const std::string& field) override;

    // Files and folders dropped from the file manager (host paths).
    void DropItems(const std::vector<std::string>& paths);
    // Selects the node of a tree path ("<InstallDir>\Docs\a.txt") alone, or the deepest node on its
    // way.
    void SelectPath(const std::string& path);

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    struct Placement;

    HWND Tree() const;

    // The tree: the focused node, and every selected node in sibling order.
    std::optional<TreeItem> Focused() const;
    std::vector<TreeItem> Selection() const;
    // The selected node when it is the only one (the commands for exactly one node).
    std::optional<TreeItem> OnlySelected() const;
    TreeItem ItemOf(HTREEITEM item) const;
    // The node of a tree path; without an exact match nullptr, or with deepest the deepest node on
    // its way.
    HTREEITEM FindPath(const std::string& path, bool deepest) const;
    // After the tree was filled again: the nodes of the paths that are still there, else the
    // deepest node on the focused path's way.
    void RestoreSelection(const std::vector<std::string>& paths, const std::string& focusedPath);

    // The commands.
    void ChooseSourceDirectory();
    void AddFiles(std::vector<std::string> files);
    void AddFolder(std::string folder);
    void Edit();
    void EditSourceItems(const std::vector<TreeItem>& selection, const TreeItem& focused);
    void EditAddedItems(const std::vector<TreeItem>& selection, const TreeItem& focused);
    void Remove();
    void Refresh();
    void CreateFolder();
    void SetMainExecutable();
    void CreateShortcut();
    void OpenFileLocation();
    void RestoreExcluded();
    void ShowContextMenu(POINT screen);
    void InformRelativePath(const std::string& firstFolder, bool folder);

    // Runs change on the project through the host; the tree then selects selectAfter when given.
    void Change(const std::function<void(project::Project&)>& change, const std::string& selectAfter = {});
    bool AskYesNo(const std::string& text, UINT icon = MB_ICONINFORMATION, const std::string& caption = {});
    void Inform(const std::string& text, UINT icon = MB_ICONINFORMATION);
    // A link's caption; the page's background under it is painted again.
    void SetLink(int id, const std::string& caption);
    std::string Text(int number, const char* english);

    FileTreeView treeView_;
    TreeMultiSelect selection_;
    HFONT linkFont_ = nullptr;
    std::vector<Placement> placements_;
    SIZE designSize_{};
    std::string selectAfterLoad_;
    std::string droppedFolder_;  // lives from a drop until the add command it started ends
};

}  // namespace window
