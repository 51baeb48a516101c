/*
 * Builds the installation files tree from the project's source file list and its added files. Each
 * destination is split at backslashes and merged into the node hierarchy by AddPath, which reuses
 * existing nodes whose text matches without case. The finished tree is sorted with the fixed root
 * node kept first. Below the top level, folders come before files and names compare in upper case.
 * UpdateFiles refreshes the automatic entries before building, which is why it takes a mutable
 * project.
 */
#include "builder/project/FileTree.h"

#include <algorithm>

#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"

namespace project {

namespace {

constexpr std::string_view kRoot = "<InstallDir>";

// Adds the path's parts below nodes, following existing nodes whose text matches without case.
void AddPath(std::vector<TreeNode>& nodes, const std::string& path) {
    // A trailing "\" makes the last part a folder. "<InstallDir>\Docs\" gives two folder nodes,
    // while "<InstallDir>\a.txt" makes "a.txt" a file.
    const bool endsAsFolder = !path.empty() && path.back() == '\\';
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('\\', start), path.size());
        // Empty parts from leading or doubled separators are skipped.
        if (end > start) parts.push_back(path.substr(start, end - start));
        // The end is clamped to the size, so the last part is still taken and start then passes
        // the size, ending the loop.
        start = end + 1;
    }
    std::vector<TreeNode>* level = &nodes;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto found = std::find_if(level->begin(), level->end(),
                                  [&](const TreeNode& node) { return text::EqualsNoCase(node.text, parts[i]); });
        if (found == level->end()) {
            // The first path that creates a node fixes its isFolder flag; later paths through the
            // same name leave it as it is.
            level->push_back(TreeNode{parts[i], i + 1 < parts.size() || endsAsFolder, {}});
            found = std::prev(level->end());
        }
        level = &found->children;
    }
}

void SortLevel(std::vector<TreeNode>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const TreeNode& a, const TreeNode& b) {
        // Stable sorting keeps insertion order for names that are equal without regard to case.
        if (a.isFolder != b.isFolder) return a.isFolder;
        return text::UpperCase(a.text) < text::UpperCase(b.text);
    });
    for (TreeNode& node : nodes) SortLevel(node.children);
}

}  // namespace

std::vector<TreeNode> UpdateFiles(Project& project, const BuilderContext& context) {
    UpdateAutomaticEntries(project);
    return BuildFileTree(project, context);
}

std::vector<TreeNode> BuildFileTree(const Project& project, const BuilderContext& context) {
    std::vector<TreeNode> top = {TreeNode{std::string(kRoot), true, {}}};
    if (!project.options.noTreeView && !project.sourceDir.empty()) {
        const std::string sourceDir = ResolveProjectPath(project.sourceDir, project, context);
        for (const std::string& entry : project.sourceFiles) AddPath(top, SourceEntryDestination(entry, sourceDir));
    }
    for (const AddedFile& file : project.addedFiles) AddPath(top, file.destination);
    // The root stays first; the other top-level folders and every level below are sorted.
    std::stable_sort(top.begin() + 1, top.end(), [](const TreeNode& a, const TreeNode& b) {
        return text::UpperCase(a.text) < text::UpperCase(b.text);
    });
    for (TreeNode& node : top) SortLevel(node.children);
    return top;
}

}  // namespace project
