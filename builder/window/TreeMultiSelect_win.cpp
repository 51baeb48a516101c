/*
 * Keeps a multi-node selection for a Win32 tree view by subclassing it. Ctrl and Shift clicks are
 * caught in Procedure and turned into a TreeSelection by ClickNode, while plain clicks and
 * keyboard moves go to the control and come back through SelectionChanged. Every change goes
 * through Apply, which moves the control's caret to the focused node and sets or clears
 * TVIS_SELECTED so the items show selection_. Attach must come before the selecting calls, as they
 * all work on tree_.
 */
#include "builder/window/TreeMultiSelect_win.h"

#include <unordered_set>

namespace window {
namespace {

// Tree items and node ids are one handle in two types, so a null item maps to node 0 and back.
TreeNodeId Id(HTREEITEM item) { return reinterpret_cast<TreeNodeId>(item); }
HTREEITEM Item(TreeNodeId id) { return reinterpret_cast<HTREEITEM>(id); }

}  // namespace

TreeMultiSelect::~TreeMultiSelect() {
    // The control may already be destroyed, or WM_NCDESTROY may already have removed the subclass
    // and cleared tree_; either way the removal is skipped.
    if (tree_ && IsWindow(tree_)) RemoveWindowSubclass(tree_, Procedure, 0);
}

void TreeMultiSelect::Attach(HWND tree) {
    tree_ = tree;
    // this is the subclass data, so the object must keep this address for as long as the subclass
    // is installed.
    SetWindowSubclass(tree_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

std::vector<HTREEITEM> TreeMultiSelect::Items() const {
    std::vector<HTREEITEM> items;
    for (TreeNodeId id : selection_.selected) items.push_back(Item(id));
    return items;
}

HTREEITEM TreeMultiSelect::Focused() const { return Item(selection_.focused); }

bool TreeMultiSelect::IsSelected(HTREEITEM item) const {
    for (TreeNodeId id : selection_.selected)
        if (id == Id(item)) return true;
    return false;
}

void TreeMultiSelect::SelectOnly(HTREEITEM item) { Apply(SingleNode(Id(item))); }

void TreeMultiSelect::Select(const std::vector<HTREEITEM>& items, HTREEITEM focused) {
    std::unordered_set<TreeNodeId> wanted;
    for (HTREEITEM item : items) wanted.insert(Id(item));
    TreeSelection next;
    for (TreeNodeId sibling : SiblingsOf(focused))
        if (wanted.count(sibling)) next.selected.push_back(sibling);
    // Items that are not siblings of focused are dropped, and if none remains nothing is focused
    // or anchored; for example, items {A, C} with focused C under one parent give selected A, C
    // with focus and anchor C.
    next.focused = next.anchor = next.selected.empty() ? 0 : Id(focused);
    Apply(next);
}

void TreeMultiSelect::Click(HTREEITEM item, bool control, bool shift) {
    Apply(ClickNode(selection_, Id(item), SiblingsOf(item), control, shift));
}

void TreeMultiSelect::Forget() { selection_ = {}; }

void TreeMultiSelect::SelectionChanged(const NMTREEVIEWW& change) {
    if (applying_) return;
    // A high bit in GetKeyState, and so a negative value, means Shift is held. A mouse change or a
    // null new item selects only that item, or nothing for null.
    if (change.action == TVC_BYKEYBOARD && change.itemNew.hItem) {
        Click(change.itemNew.hItem, false, GetKeyState(VK_SHIFT) < 0);
    } else {
        SelectOnly(change.itemNew.hItem);
    }
}

void TreeMultiSelect::Apply(const TreeSelection& next) {
    // applying_ stays set while the control is driven, so the TVN_SELCHANGED that
    // TreeView_SelectItem raises is dropped by SelectionChanged instead of starting another Apply.
    applying_ = true;
    // The control's own selected item is the focused node; moving it clears the state of the item
    // it leaves, so the states are set afterwards.
    if (TreeView_GetSelection(tree_) != Item(next.focused)) TreeView_SelectItem(tree_, Item(next.focused));
    const std::unordered_set<TreeNodeId> keep(next.selected.begin(), next.selected.end());
    // Only old items missing from next are cleared; the kept ones are set again below.
    for (TreeNodeId id : selection_.selected)
        if (!keep.count(id)) TreeView_SetItemState(tree_, Item(id), 0, TVIS_SELECTED);
    for (TreeNodeId id : next.selected) TreeView_SetItemState(tree_, Item(id), TVIS_SELECTED, TVIS_SELECTED);
    selection_ = next;
    applying_ = false;
}

std::vector<TreeNodeId> TreeMultiSelect::SiblingsOf(HTREEITEM item) const {
    std::vector<TreeNodeId> siblings;
    // A null item has no siblings, which makes ClickNode select nothing.
    if (!item) return siblings;
    HTREEITEM parent = TreeView_GetParent(tree_, item);
    // Top-level items have no parent, so their siblings start at the root.
    for (HTREEITEM sibling = parent ? TreeView_GetChild(tree_, parent) : TreeView_GetRoot(tree_); sibling;
         sibling = TreeView_GetNextSibling(tree_, sibling)) {
        siblings.push_back(Id(sibling));
    }
    return siblings;
}

// Ctrl and Shift clicks on an item change the selection here and never reach the control; a plain
// click on an item that is the control's selected item already selects it alone (the control sends
// no notification then).
LRESULT CALLBACK TreeMultiSelect::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* self = reinterpret_cast<TreeMultiSelect*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, Procedure, 0);
        self->tree_ = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return DefSubclassProc(window, message, wParam, lParam);
    TVHITTESTINFO hit{};
    // The coordinates are signed 16-bit client values; the casts keep a point left of or above the
    // client area negative.
    hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HTREEITEM item = TreeView_HitTest(window, &hit);
    // Clicks off an item's icon, label or state icon, such as on the expand button or blank space,
    // go to the control unchanged.
    if (!item || !(hit.flags & TVHT_ONITEM)) return DefSubclassProc(window, message, wParam, lParam);
    const bool control = (wParam & MK_CONTROL) != 0, shift = (wParam & MK_SHIFT) != 0;
    if (control || shift) {
        // The control's own handling is skipped, so the focus it would take is taken here, and
        // returning 0 keeps the control from moving its caret itself.
        SetFocus(window);
        self->Click(item, control, shift);
        return 0;
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    // For example, with A and B selected and B focused, a plain click on B leaves the control's
    // item unchanged and sends no notification, so the selection is cut to B here.
    if (message == WM_LBUTTONDOWN && TreeView_GetSelection(window) == item &&
        self->selection_ != SingleNode(Id(item))) {
        self->SelectOnly(item);
    }
    return result;
}

}  // namespace window
