// Which nodes of the installation files tree are selected. Several nodes may be selected, all of
// them children of one parent (siblings only), and one of them is the focused node, the one the
// single-node commands act on. A plain click or a keyboard move selects one node; Ctrl+click
// toggles a node; Shift+click selects the siblings from the anchor (the node last clicked without
// Shift) to the clicked one, Ctrl+Shift+click adds them. A Ctrl or Shift click on a node of another
// parent starts a new selection with that node alone.
//
// Nodes are opaque handles (the tree view's items); the window keeps the items' states in step.
#pragma once

#include <cstdint>
#include <vector>

namespace window {

using TreeNodeId = std::uintptr_t;  // 0 is no node

struct TreeSelection {
    std::vector<TreeNodeId> selected;  // in sibling order
    TreeNodeId focused = 0;            // one of selected; 0 when nothing is selected
    TreeNodeId anchor = 0;             // where a Shift range starts

    bool operator==(const TreeSelection&) const = default;
};

// The selection after a click on node with these keys held (a keyboard move to node is a click
// without Ctrl). siblings: the children of node's parent in display order, node among them.
TreeSelection ClickNode(const TreeSelection& current, TreeNodeId node, const std::vector<TreeNodeId>& siblings,
                        bool control, bool shift);

// The one node selected and focused (also the anchor); nothing for 0.
TreeSelection SingleNode(TreeNodeId node);

}  // namespace window
