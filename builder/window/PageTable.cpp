/*
 * Holds the page table as a function-local static that is built on the first call to Pages() and
 * shared by reference afterwards; HelpTopic reads each page's help folder from it.
 */
#include "builder/window/PageTable.h"

namespace window {

const std::array<PageInfo, kPageCount>& Pages() {
    // Entries must stay in PageNumber order, since lookups use page - 1; a tab's text number need
    // not equal its position (Advanced is fifth).
    static const std::array<PageInfo, kPageCount> pages = {{
        {{"TreeView", 1, "General"},
         "Settings/General/",
         {{"TabInfo", 0, "Information"},
          {"TabInfo", 1, "Parameters"},
          {"TabInfo", 2, "Requirements"},
          {"TabInfo", 3, "Prerequisites"},
          {"TabInfo", 4, "Output"}}},
        {{"TreeView", 2, "Installation"},
         "Settings/Installation/",
         {{"TabInstall", 0, "Files and Folders"},
          {"TabInstall", 1, "Shortcuts"},
          {"TabInstall", 2, "Uninstallation"},
          {"TabInstall", 3, "Updater"},
          {"TabInstall", 86, "Advanced"}}},
        {{"TreeView", 3, "Interface"},
         "Settings/Interface/",
         {{"TabInterface", 0, "Main"},
          {"TabInterface", 2, "Languages"},
          {"TabInterface", 5, "User Information"},
          {"TabInterface", 70, "Custom"},
          {"TabInterface", 6, "Finish"}}},
        {{"TreeView", 4, "System"},
         "Settings/System/",
         {{"TabSystem", 0, "Registry"},
          {"TabSystem", 1, "INI Files"},
          {"TabSystem", 2, "Variables"},
          {"TabSystem", 3, "Commands"}}},
        {{"TreeView", 5, "Register"},
         "Settings/Register/",
         {{"TabRegsiter", 0, "File Associations"},
          {"TabRegsiter", 1, "Environment Variables"},
          {"TabRegsiter", 2, "Others"}}},
    }};
    return pages;
}

std::string HelpTopic(int treeNode, int tab) {
    // Out-of-range nodes, including the root 0, fall back to General; tab is only formatted, never
    // checked: node 2, tab 2 gives "Settings/Installation/3.html".
    const int page = treeNode >= 1 && treeNode <= kPageCount ? treeNode : kGeneralPage;
    return std::string(Pages()[page - 1].helpFolder) + std::to_string(tab + 1) + ".html";
}

}  // namespace window
