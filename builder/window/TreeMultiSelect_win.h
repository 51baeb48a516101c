// Multi-select on a Win32 tree view, which has none of its own: the selection (TreeSelection.h)
// is kept here and shown with the items' TVIS_SELECTED state; the focused node is the control's
// own selected item (its caret). Ctrl and Shift clicks on items are taken from the control before
// it sees them; plain clicks and keyboard moves reach the control as usual and arrive back through
// its TVN_SELCHANGED notification, which the parent forwards to SelectionChanged.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "builder/window/TreeSelection.h"

namespace window {

class TreeMultiSelect {
public:
    TreeMultiSelect() = default;
    ~TreeMultiSelect();
    TreeMultiSelect(const TreeMultiSelect&) = delete;
    TreeMultiSelect& operator=(const TreeMultiSelect&) = delete;

    void Attach(HWND tree);

    // The selected items in sibling order, and the focused one (nullptr when none is selected).
    std::vector<HTREEITEM> Items() const;
    HTREEITEM Focused() const;
    bool IsSelected(HTREEITEM item) const;

    // Selects item alone (nothing for nullptr), and items with focused among them (siblings).
    void SelectOnly(HTREEITEM item);
    void Select(const std::vector<HTREEITEM>& items, HTREEITEM focused);
    // A click on item as Ctrl and Shift say.
    void Click(HTREEITEM item, bool control, bool shift);
    // Before the control's items are deleted: forgets them without touching them.
    void Forget();

    // The control's TVN_SELCHANGED: a keyboard move extends the range while Shift is held; any
    // other change selects the new item alone.
    void SelectionChanged(const NMTREEVIEWW& change);

private:
    void Apply(const TreeSelection& next);
    std::vector<TreeNodeId> SiblingsOf(HTREEITEM item) const;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);

    HWND tree_ = nullptr;
    TreeSelection selection_;
    bool applying_ = false;  // the control's notifications of our own changes are ignored
};

}  // namespace window
