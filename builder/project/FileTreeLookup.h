// Finding a path in the installation files tree (FileTree.h), as the "Select File or Folder" picker
// does when it opens on a field's current text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/project/FileTree.h"

namespace project {

// The text a picker opened on old looks for: the main executable for "<MainExecutable>" (without
// regard to case), old otherwise.
std::string PickerLookupPath(std::string_view old, std::string_view mainExe);

// The node of a tree path ("<InstallDir>\bin\App.exe"), as child positions from the top level down.
// The path is split at "\"; each part is matched without regard to case among one level's nodes,
// the first match wins, and every part but the last continues below its match. A part without a
// match (an empty one included) means no node.
std::optional<std::vector<size_t>> FindTreeNode(const std::vector<TreeNode>& top, std::string_view path);

// The tree path of a node given by child positions: the texts from the top level down joined by "\".
std::string TreeNodePath(const std::vector<TreeNode>& top, const std::vector<size_t>& positions);

}  // namespace project
