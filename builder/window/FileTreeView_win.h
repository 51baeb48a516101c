// The installation files tree (builder/project/FileTree.h) in a tree-view control, with folder and
// file icons; shared by the "Files and Folders" tab and the "Select File or Folder" picker. Each
// item's parameter says whether it is a folder.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "builder/project/FileTree.h"

namespace window {

class FileTreeView {
public:
    FileTreeView() = default;
    ~FileTreeView();
    FileTreeView(const FileTreeView&) = delete;
    FileTreeView& operator=(const FileTreeView&) = delete;

    // Takes the control and gives it the folder and file icons.
    void Attach(HWND tree);
    HWND Handle() const { return tree_; }

    // Replaces the items by the nodes, collapsed; expandFirst expands the first top-level node.
    void Fill(const std::vector<project::TreeNode>& nodes, bool expandFirst);
    // An item's own text, and its tree path: the texts from its top-level node down, joined by "\".
    std::string TextOf(HTREEITEM item) const;
    std::string PathOf(HTREEITEM item) const;
    bool IsFolder(HTREEITEM item) const;
    // The item at these child positions from the top level down; nullptr when there is none.
    HTREEITEM ItemAt(const std::vector<size_t>& positions) const;

private:
    HWND tree_ = nullptr;
    HIMAGELIST images_ = nullptr;
};

}  // namespace window
