// The installation files tree: a view of the source file list and the added files list, rebuilt
// after every change (UpdateFiles). Destinations under "<InstallDir>" hang below that root; other
// destination variables form further top-level folders.
#pragma once

#include <string>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace project {

struct TreeNode {
    std::string text;
    bool isFolder = false;
    std::vector<TreeNode> children;  // folders first, then files, each by text without regard to case

    bool operator==(const TreeNode&) const = default;
};

// Brings the uninstaller and updater entries in step with their options, then builds the tree. The
// source directory's files are left out when "Do not show files tree view" is on. The first node is
// the root "<InstallDir>"; further top-level folders follow in sorted order.
std::vector<TreeNode> UpdateFiles(Project& project, const BuilderContext& context);

// The tree of the project as it stands (automatic entries as they are), for a view that only shows it.
std::vector<TreeNode> BuildFileTree(const Project& project, const BuilderContext& context);

}  // namespace project
