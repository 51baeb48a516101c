/*
 * Maps between paths in the installation files tree and node positions in it. FindTreeNode walks
 * down one backslash-separated part per level and records the index of each match. TreeNodePath
 * does the reverse, joining node texts along a list of positions. PickerLookupPath only swaps the
 * main-executable name for its path.
 */
#include "builder/project/FileTreeLookup.h"

#include <algorithm>

#include "shared/text/Text.h"

namespace project {

std::string PickerLookupPath(std::string_view old, std::string_view mainExe) {
    return std::string(text::EqualsNoCase(old, "<MainExecutable>") ? mainExe : old);
}

std::optional<std::vector<size_t>> FindTreeNode(const std::vector<TreeNode>& top, std::string_view path) {
    std::vector<size_t> positions;
    const std::vector<TreeNode>* level = &top;
    for (size_t start = 0;;) {
        const size_t end = std::min(path.find('\\', start), path.size());
        // Example: for "<InstallDir>\bin" with the root at index 0 and "bin" third among its
        // children, the result is {0, 2}. An empty path looks for a node with empty text.
        const std::string_view part = path.substr(start, end - start);
        const auto found = std::find_if(level->begin(), level->end(),
                                        [&](const TreeNode& node) { return text::EqualsNoCase(node.text, part); });
        if (found == level->end()) return std::nullopt;
        positions.push_back(static_cast<size_t>(found - level->begin()));
        if (end == path.size()) return positions;
        level = &found->children;
        start = end + 1;
    }
}

std::string TreeNodePath(const std::vector<TreeNode>& top, const std::vector<size_t>& positions) {
    std::string path;
    const std::vector<TreeNode>* level = &top;
    for (size_t position : positions) {
        // A position past a level's end stops the walk, returning the path built so far.
        if (position >= level->size()) break;
        const TreeNode& node = (*level)[position];
        path += (path.empty() ? "" : "\\") + node.text;
        level = &node.children;
    }
    return path;
}

}  // namespace project
