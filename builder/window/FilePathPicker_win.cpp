/*
 * Shows the project's installation files tree in a resizable modal dialog and returns the tree
 * path the author picks. GetFilePath builds the nodes and finds the node matching the old path,
 * then runs the picker. The picker fills the tree, selects that node and mirrors each selection
 * change into the "Path:" edit box. OK reads the edit box, so a typed path is also accepted.
 */
#include "builder/window/FilePathPicker_win.h"

#include <commctrl.h>

#include <optional>
#include <vector>

#include "builder/project/FileTreeLookup.h"
#include "builder/window/ControlAnchors_win.h"
#include "builder/window/FilePathPickerRes.h"
#include "builder/window/FileTreeView_win.h"

namespace window {

namespace {

// Minimum client track size in unscaled units, converted for the screen's DPI on WM_GETMINMAXINFO.
constexpr int kMinWidth = 450;
constexpr int kMinHeight = 400;

class FilePathPicker : public ui::Dialog {
public:
    FilePathPicker(const project::BuilderTexts& texts, std::vector<project::TreeNode> nodes,
                   std::optional<std::vector<size_t>> start)
        : texts_(texts), nodes_(std::move(nodes)), start_(std::move(start)) {}

protected:
    bool OnInit() override {
        SetTitle(texts_.Get("SelectFile", 0, "Select File or Folder"));
        SetItemText(IDC_STATIC_PICKER_PATH, texts_.Get("SelectFile", 1, "Path:"));
        SetItemText(IDOK, texts_.Get("Buttons", 0, "OK"));
        SetItemText(IDCANCEL, texts_.Get("Buttons", 1, "Cancel"));
        // Anchors are recorded here, before any resizing, so the dialog template's layout becomes
        // the baseline. The tree grows both ways, and the path row and buttons stay at the bottom
        // or right.
        anchors_.Add(Handle(), IDC_TREE_PICKER, kGrowX | kGrowY);
        anchors_.Add(Handle(), IDC_STATIC_PICKER_PATH, kMoveY);
        anchors_.Add(Handle(), IDC_EDIT_PICKER_PATH, kMoveY | kGrowX);
        anchors_.Add(Handle(), IDOK, kMoveX | kMoveY);
        anchors_.Add(Handle(), IDCANCEL, kMoveX | kMoveY);

        tree_.Attach(Item(IDC_TREE_PICKER));
        HTREEITEM found = nullptr;
        // The first top-level node is expanded only when no starting node was found. Otherwise,
        // selecting and ensuring the found node is visible opens the way to it.
        tree_.Fill(nodes_, !start_);
        if (start_) found = tree_.ItemAt(*start_);
        if (found) {
            TreeView_SelectItem(tree_.Handle(), found);
            TreeView_EnsureVisible(tree_.Handle(), found);
        }
        // "Path:" follows the selection; a tree focused without one selects its first node.
        SetFocus(tree_.Handle());
        return false;
    }

    bool OnCommand(int id, int code, HWND control) override {
        if (id == IDOK) {
            // The edit text is read before End, while the control still exists. It may be a
            // selected node's path or something typed.
            path_ = ItemText(IDC_EDIT_PICKER_PATH);
            End(IDOK);
            return true;
        }
        if (id == IDCANCEL) {
            End(IDCANCEL);
            return true;
        }
        return ui::Dialog::OnCommand(id, code, control);
    }

    bool OnNotify(int id, NMHDR* header, LRESULT& result) override {
        if (id != IDC_TREE_PICKER) return false;
        // Every selection change rewrites the path box with the new item's full tree path.
        if (header->code == TVN_SELCHANGEDW) {
            const HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem;
            SetItemText(IDC_EDIT_PICKER_PATH, tree_.PathOf(item));
            return true;
        }
        if (header->code == NM_DBLCLK) {
            // A double-click on a file chooses it; one on a folder opens or closes it.
            const HTREEITEM item = TreeView_GetSelection(tree_.Handle());
            if (item && !tree_.IsFolder(item)) {
                // Posting, rather than sending, lets the double-click's own handling finish before
                // OK closes the dialog. result 1 reports the notification handled. A folder falls
                // through, so the tree's default open/close applies.
                PostMessageW(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                result = 1;
                return true;
            }
        }
        return false;
    }

    bool OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) override {
        if (message == WM_SIZE) {
            // WM_SIZE carries the new client width and height in the low and high words.
            anchors_.Apply(LOWORD(lParam), HIWORD(lParam));
            result = TRUE;
            return true;
        }
        if (message == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            const int dpi = ui::ScreenDpi();
            info->ptMinTrackSize = {ui::ScaleForDpi(kMinWidth, dpi), ui::ScaleForDpi(kMinHeight, dpi)};
            result = TRUE;
            return true;
        }
        return false;
    }

public:
    const std::string& Path() const { return path_; }

private:
    const project::BuilderTexts& texts_;
    std::vector<project::TreeNode> nodes_;
    std::optional<std::vector<size_t>> start_;
    FileTreeView tree_;
    ControlAnchors anchors_;
    std::string path_;
};

}  // namespace

// Any result other than IDOK, including a failed dialog, returns old unchanged. An empty owner
// falls back to the main window.
std::string GetFilePath(PageHost& host, const std::string& old, HWND owner) {
    const project::Project& project = host.CurrentProject();
    std::vector<project::TreeNode> nodes = project::BuildFileTree(project, host.Context());
    // Empty when the old path has no node in the tree, so the picker opens without a selection.
    std::optional<std::vector<size_t>> start =
        project::FindTreeNode(nodes, project::PickerLookupPath(old, project.mainExe));
    FilePathPicker picker(host.Context().texts, std::move(nodes), std::move(start));
    if (picker.DoModal(host.Instance(), IDD_FILE_PATH_PICKER, owner ? owner : host.OwnerWindow()) != IDOK) return old;
    return picker.Path();
}

}  // namespace window
