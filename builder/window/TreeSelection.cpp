#include "builder/window/TreeSelection.h"

#include <algorithm>
#include <unordered_set>

namespace window {
namespace {

bool Contains(const std::vector<TreeNodeId>& nodes, TreeNodeId node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// The siblings that are in picked, in sibling order (a folder may hold thousands of files).
std::vector<TreeNodeId> InSiblingOrder(const std::vector<TreeNodeId>& siblings, const std::vector<TreeNodeId>& picked) {
    const std::unordered_set<TreeNodeId> set(picked.begin(), picked.end());
    std::vector<TreeNodeId> ordered;
    for (TreeNodeId sibling : siblings)
        if (set.count(sibling)) ordered.push_back(sibling);
    return ordered;
}

// The siblings from a to b (either order), both included.
std::vector<TreeNodeId> Range(const std::vector<TreeNodeId>& siblings, TreeNodeId a, TreeNodeId b) {
    auto first = std::find(siblings.begin(), siblings.end(), a);
    auto last = std::find(siblings.begin(), siblings.end(), b);
    if (first > last) std::swap(first, last);
    return std::vector<TreeNodeId>(first, last + 1);
}

// The selected node nearest to node in sibling order, the following one first; 0 when none is left.
TreeNodeId Nearest(const std::vector<TreeNodeId>& siblings, const std::vector<TreeNodeId>& selected, TreeNodeId node) {
    const std::unordered_set<TreeNodeId> set(selected.begin(), selected.end());
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    for (auto after = at; after != siblings.end(); ++after)
        if (set.count(*after)) return *after;
    for (auto before = at; before != siblings.begin();)
        if (set.count(*--before)) return *before;
    return 0;
}

}  // namespace

TreeSelection SingleNode(TreeNodeId node) {
    if (node == 0) return {};
    return TreeSelection{{node}, node, node};
}

TreeSelection ClickNode(const TreeSelection& current, TreeNodeId node, const std::vector<TreeNodeId>& siblings,
                        bool control, bool shift) {
    // The selected nodes are siblings of each other: the first one tells.
    const bool amongSiblings = current.selected.empty() || Contains(siblings, current.selected.front());
    if ((!control && !shift) || !amongSiblings || !Contains(siblings, node)) return SingleNode(node);
    if (shift) {
        if (!Contains(siblings, current.anchor)) return SingleNode(node);
        std::vector<TreeNodeId> picked = Range(siblings, current.anchor, node);
        if (control) picked.insert(picked.end(), current.selected.begin(), current.selected.end());
        return TreeSelection{InSiblingOrder(siblings, picked), node, current.anchor};
    }
    std::vector<TreeNodeId> picked = current.selected;
    if (Contains(picked, node)) {
        picked.erase(std::find(picked.begin(), picked.end(), node));
        const TreeNodeId focused = current.focused == node ? Nearest(siblings, picked, node) : current.focused;
        return TreeSelection{InSiblingOrder(siblings, picked), focused, node};
    }
    picked.push_back(node);
    return TreeSelection{InSiblingOrder(siblings, picked), node, node};
}

}  // namespace window
