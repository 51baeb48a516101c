// Multi-select in the installation files tree: what a click with Ctrl, Shift or neither leaves
// selected, focused and anchored, among the siblings 1..5 of one folder (10 and 11 are children of
// another folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/window/TreeSelection.h"

namespace window {
namespace {

// The order here is the sibling order: Ctrl inserts a node at its place in it, and Shift selects
// every sibling between the anchor and the clicked node, both ends included.
const std::vector<TreeNodeId> kSiblings = {1, 2, 3, 4, 5};
const std::vector<TreeNodeId> kOtherSiblings = {10, 11};

// Renders a selection such as "{2 3 } focused 3 anchor 2" for the failure message, because the
// cases compare whole TreeSelection values.
std::string Describe(const TreeSelection& s) {
    std::string text = "{";
    for (TreeNodeId node : s.selected) text += std::to_string(node) + " ";
    return text + "} focused " + std::to_string(s.focused) + " anchor " + std::to_string(s.anchor);
}

// Each case: the selection before, the click, the selection after.
TEST(TreeSelection, ClicksSelectSiblingsOnly) {
    // Selections are written {selected, focused, anchor}. Focused 0 with nothing selected means no
    // focus, and an anchor may outlive its selection, as after Ctrl empties it.
    const struct {
        const char* rule;
        TreeSelection before;
        TreeNodeId node;
        bool control, shift;
        TreeSelection after;
    } cases[] = {
        {"a plain click selects one node", {{2, 3}, 3, 2}, 5, false, false, {{5}, 5, 5}},
        {"a plain click on a selected node drops the others", {{2, 3}, 3, 2}, 3, false, false, {{3}, 3, 3}},
        {"Ctrl adds a node, which becomes focused and the anchor", {{2}, 2, 2}, 4, true, false, {{2, 4}, 4, 4}},
        {"Ctrl keeps sibling order", {{4}, 4, 4}, 1, true, false, {{1, 4}, 1, 1}},
        {"Ctrl removes a selected node that is not focused", {{1, 2, 4}, 4, 4}, 2, true, false, {{1, 4}, 4, 2}},
        {"Ctrl on the focused node moves the focus to the next selected",
         {{1, 3, 5}, 3, 3},
         3,
         true,
         false,
         {{1, 5}, 5, 3}},
        {"... or to the previous when none follows", {{1, 3, 5}, 5, 5}, 5, true, false, {{1, 3}, 3, 5}},
        {"Ctrl on the only selected node leaves nothing", {{3}, 3, 3}, 3, true, false, {{}, 0, 3}},
        {"Ctrl with nothing selected selects the node", {{}, 0, 0}, 2, true, false, {{2}, 2, 2}},
        {"Shift selects the range from the anchor down", {{2}, 2, 2}, 4, false, true, {{2, 3, 4}, 4, 2}},
        {"Shift selects the range from the anchor up", {{4}, 4, 4}, 1, false, true, {{1, 2, 3, 4}, 1, 4}},
        {"Shift replaces the earlier range, the anchor stays", {{2, 3, 4}, 4, 2}, 1, false, true, {{1, 2}, 1, 2}},
        {"Shift replaces nodes picked with Ctrl", {{1, 5}, 5, 5}, 3, false, true, {{3, 4, 5}, 3, 5}},
        {"Ctrl+Shift adds the range", {{1, 5}, 5, 5}, 3, true, true, {{1, 3, 4, 5}, 3, 5}},
        {"Shift on the anchor selects it alone", {{2, 3}, 3, 2}, 2, false, true, {{2}, 2, 2}},
        {"Shift after Ctrl emptied the selection ranges from the anchor",
         {{}, 0, 3},
         5,
         false,
         true,
         {{3, 4, 5}, 5, 3}},
        {"Shift without an anchor among the siblings selects one node", {{}, 0, 0}, 4, false, true, {{4}, 4, 4}},
        {"Ctrl on another folder's node starts over with it", {{2, 3}, 3, 3}, 10, true, false, {{10}, 10, 10}},
        {"Shift on another folder's node starts over with it", {{2, 3}, 3, 2}, 11, false, true, {{11}, 11, 11}},
        {"Ctrl+Shift on another folder's node starts over with it", {{2, 3}, 3, 2}, 10, true, true, {{10}, 10, 10}},
    };
    for (const auto& c : cases) {
        // Nodes 10 and 11 are clicked with their own sibling list while the selection before holds
        // nodes 2 and 3. So these cases check that a click outside the current folder drops the
        // old selection.
        const std::vector<TreeNodeId>& siblings = c.node >= 10 ? kOtherSiblings : kSiblings;
        // Example: {1, 5}, focused 5, anchor 5, with Shift on 3, ranges from anchor 5 up to 3.
        // That gives {3, 4, 5} focused 3, and the anchor stays 5.
        const TreeSelection after = ClickNode(c.before, c.node, siblings, c.control, c.shift);
        EXPECT_EQ(after, c.after) << c.rule << ": got " << Describe(after);
    }
}

TEST(TreeSelection, SingleNodeOrNothing) {
    // Node 0 is used for no node, so SingleNode(0) must equal the default, empty selection rather
    // than select a node 0.
    EXPECT_EQ(SingleNode(7), (TreeSelection{{7}, 7, 7}));
    EXPECT_EQ(SingleNode(0), TreeSelection{});
}

}  // namespace
}  // namespace window
