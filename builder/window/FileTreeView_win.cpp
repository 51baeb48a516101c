/*
 * Shows project TreeNode lists in a tree-view control with shell folder and file icons. Attach
 * creates the two-image list once, and Fill inserts the nodes recursively, marking folders in each
 * item's parameter. The lookups then read the control itself: TextOf and PathOf walk item texts
 * and parents, IsFolder reads the parameter, and ItemAt walks child positions from the top level.
 */
#include "builder/window/FileTreeView_win.h"

#include <shellapi.h>

#include "shared/text/Text.h"

namespace window {

namespace {

constexpr int kFolderImage = 0;
constexpr int kFileImage = 1;

// SHGFI_USEFILEATTRIBUTES takes the icon from the name's type and the attributes alone, so the
// name does not need to exist on disk.
HICON ShellIcon(const wchar_t* name, DWORD attributes) {
    SHFILEINFOW info{};
    SHGetFileInfoW(name, attributes, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    return info.hIcon;
}

}  // namespace

FileTreeView::~FileTreeView() {
    // The image list is owned here and outlives any Attach or Fill calls.
    if (images_) ImageList_Destroy(images_);
}

void FileTreeView::Attach(HWND tree) {
    tree_ = tree;
    if (!images_) {
        images_ = ImageList_Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK,
                                   2, 0);
        // Insertion order makes the folder icon index 0 and the file icon index 1, matching
        // kFolderImage and kFileImage.
        for (HICON icon :
             {ShellIcon(L"folder", FILE_ATTRIBUTE_DIRECTORY), ShellIcon(L"file.txt", FILE_ATTRIBUTE_NORMAL)}) {
            ImageList_AddIcon(images_, icon ? icon : LoadIconW(nullptr, IDI_APPLICATION));
            // The shell icon is freed once the image list has its own copy. A shared stock
            // fallback icon is not destroyed.
            if (icon) DestroyIcon(icon);
        }
    }
    TreeView_SetImageList(tree_, images_, TVSIL_NORMAL);
}

void FileTreeView::Fill(const std::vector<project::TreeNode>& nodes, bool expandFirst) {
    // Redraw stays off while the whole tree is rebuilt, then is switched back on and repainted.
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree_);
    // The generic lambda passes itself in so it can recurse into children. The label string lives
    // until the insert call returns.
    auto insert = [&](auto& self, HTREEITEM parent, const project::TreeNode& node) -> HTREEITEM {
        std::wstring label = text::Utf8ToWide(node.text);
        TVINSERTSTRUCTW item{};
        item.hParent = parent;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.item.pszText = label.data();
        // lParam 1 marks a folder; IsFolder reads it back.
        item.item.lParam = node.isFolder ? 1 : 0;
        item.item.iImage = item.item.iSelectedImage = node.isFolder ? kFolderImage : kFileImage;
        HTREEITEM added = TreeView_InsertItem(tree_, &item);
        for (const project::TreeNode& child : node.children) self(self, added, child);
        return added;
    };
    for (const project::TreeNode& node : nodes) insert(insert, TVI_ROOT, node);
    if (HTREEITEM first = TreeView_GetRoot(tree_); first && expandFirst) TreeView_Expand(tree_, first, TVE_EXPAND);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, TRUE);
}

std::string FileTreeView::TextOf(HTREEITEM item) const {
    // Texts longer than MAX_PATH minus one characters come back truncated.
    wchar_t buffer[MAX_PATH] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = buffer;
    data.cchTextMax = MAX_PATH;
    TreeView_GetItem(tree_, &data);
    return text::WideToUtf8(buffer);
}

std::string FileTreeView::PathOf(HTREEITEM item) const {
    std::string path;
    // Climbs parents and prepends each text. "App.exe" under "bin" under "<InstallDir>" gives
    // "<InstallDir>\bin\App.exe".
    for (; item; item = TreeView_GetParent(tree_, item)) {
        const std::string part = TextOf(item);
        path = path.empty() ? part : part + "\\" + path;
    }
    return path;
}

bool FileTreeView::IsFolder(HTREEITEM item) const {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    // A null item, or a failed item read, counts as not a folder.
    return item && TreeView_GetItem(tree_, &data) && data.lParam != 0;
}

// Example: positions {0, 2} is the third child of the first top-level node. A position past the
// last sibling gives nullptr, and empty positions also give nullptr.
HTREEITEM FileTreeView::ItemAt(const std::vector<size_t>& positions) const {
    HTREEITEM item = nullptr;
    HTREEITEM level = TreeView_GetRoot(tree_);
    for (size_t position : positions) {
        item = level;
        for (size_t i = 0; item && i < position; ++i) item = TreeView_GetNextSibling(tree_, item);
        if (!item) return nullptr;
        level = TreeView_GetChild(tree_, item);
    }
    return item;
}

}  // namespace window
