// The builder window's five pages and their tabs, in the order of the page tree: each page's node
// text and each tab's caption as builder texts (section/number) with the designed English caption,
// and the context-help topic of a tab.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "builder/project/BuilderText.h"

namespace window {

// Pages by number: 1 General, 2 Installation, 3 Interface, 4 System, 5 Register.
enum PageNumber { kGeneralPage = 1, kInstallationPage, kInterfacePage, kSystemPage, kRegisterPage };
inline constexpr int kPageCount = 5;

// A caption from the builder language file, with the designed English text.
using TextKey = project::TextKey;

struct PageInfo {
    TextKey node;                 // its node in the page tree ("TreeView")
    std::string_view helpFolder;  // "Settings/General/"
    std::vector<TextKey> tabs;    // its tabs, in order
};

// The page tree's root node ("Project").
inline constexpr TextKey kTreeRoot = {"TreeView", 0, "Project"};

// The five pages in page-number order (index 0 is page 1).
const std::array<PageInfo, kPageCount>& Pages();

// The context-help topic for a tree node and tab: treeNode 0 is the root (counts as General),
// 1..5 the pages; tab counts from 0. "Settings/Installation/3.html" for the Uninstallation tab.
std::string HelpTopic(int treeNode, int tab);

}  // namespace window
