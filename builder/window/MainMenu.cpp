/*
 * Holds the main window's menu bar as one flat table. Each Popup entry starts a new menu on the
 * bar, and the Command, Separator and RecentSubmenu entries after it go into that popup until the
 * next Popup. The main window walks this table to build the menu and again to find toolbar tips.
 * The five View page commands use consecutive ids from IDM_VIEW_PAGE1, so their order must match
 * the pages of the page tree. Entries whose last field is true show their English caption whenever
 * the language file has no text for them.
 */
#include "builder/window/MainMenu.h"

#include "builder/window/MainWindowRes.h"

namespace window {

// The table is a function-local static, so it is built on the first call and every caller gets the
// same reference. Rebuilding the menu after a language change rereads these same entries.
const std::vector<MenuItem>& MainMenuItems() {
    using K = MenuItem::Kind;
    // The RecentSubmenu entry has no command of its own; the main window fills that submenu with
    // one item per recent project. The shortcut strings are only shown; the real keys come from
    // the accelerator table in MainWindow_win.cpp.
    static const std::vector<MenuItem> items = {
        {K::Popup, 0, {"Menu", 0, "&File"}},
        {K::Command, IDM_FILE_NEW, {"Menu", 5, "&New Project"}, "Ctrl+N"},
        {K::Command, IDM_FILE_NEW_WIZARD, {"Menu", 6, "New Project using &Wizard..."}},
        {K::Command, IDM_FILE_OPEN, {"Menu", 7, "&Open Project..."}, "Ctrl+O"},
        {K::RecentSubmenu, 0, {"Menu", 8, "&Recent Projects"}},
        {K::Command, IDM_FILE_SAVE, {"Menu", 9, "&Save Project"}, "Ctrl+S"},
        {K::Command, IDM_FILE_SAVE_AS, {"Menu", 10, "Save Project &As..."}},
        {K::Separator},
        {K::Command, IDM_FILE_EXIT, {"Menu", 12, "E&xit"}, "Alt+F4"},
        {K::Popup, 0, {"Menu", 1, "&View"}},
        {K::Command, IDM_VIEW_PAGE1, {"Menu", 13, "&General Page"}},
        {K::Command, IDM_VIEW_PAGE1 + 1, {"Menu", 14, "&Installation Page"}},
        {K::Command, IDM_VIEW_PAGE1 + 2, {"Menu", 15, "I&nterface Page"}},
        {K::Command, IDM_VIEW_PAGE1 + 3, {"Menu", 16, "&System Page"}},
        {K::Command, IDM_VIEW_PAGE1 + 4, {"Menu", 17, "&Register Page"}},
        {K::Separator},
        {K::Command, IDM_VIEW_VARIABLES, {"Menu", 18, "Installer Variables"}},
        {K::Command, IDM_VIEW_OPTIONS, {"Menu", 19, "&Options..."}},
        {K::Popup, 0, {"Menu", 2, "&Project"}},
        {K::Command, IDM_PROJECT_BUILD, {"Menu", 20, "&Build"}, "F9"},
        {K::Command, IDM_PROJECT_TEST, {"Menu", 21, "&Test"}, "F8"},
        {K::Separator},
        {K::Command, IDM_PROJECT_FOLDER, {"Menu", 41, "Open Project Folder"}, "", true},
        {K::Command, IDM_PROJECTS_FOLDER, {"Menu", 42, "Open Velmar Installer Projects Folder"}, "", true},
        {K::Separator},
        {K::Command, IDM_PROJECT_DUPLICATES, {"Menu", 39, "Check for duplicate files"}, "", true},
        {K::Command, IDM_PROJECT_INFORMATION, {"Menu", 23, "&Information"}, "Ctrl+I"},
        {K::Popup, 0, {"Menu", 3, "&Tools"}},
        {K::Command, IDM_TOOLS_DATA_FILE, {"Menu", 24, "Create &Data File..."}},
        {K::Command, IDM_TOOLS_DOWNLOADER, {"Menu", 25, "Add Do&wnloader..."}},
        {K::Command, IDM_TOOLS_FONT, {"Menu", 40, "Install Font..."}, "", true},
        {K::Command, IDM_TOOLS_ODBC, {"Menu", 26, "Create ODBC &DSN..."}},
        {K::Command, IDM_TOOLS_AUTORUN, {"Menu", 27, "Create CD/DVD &Autorun..."}},
        {K::Separator},
        {K::Command, IDM_TOOLS_REGEDIT, {"Menu", 38, "Open Registry Editor"}, "", true},
        {K::Command, IDM_TOOLS_APPDATA, {"Menu", 43, "Open AppData Folder"}, "", true},
        {K::Command, IDM_TOOLS_PROGRAM_FILES, {"Menu", 28, "Open Program Files Folder"}},
        {K::Command, IDM_TOOLS_ENVIRONMENT, {"Menu", 44, "Open Environment Variables dialog"}, "", true},
        {K::Command, IDM_TOOLS_PROGRAMS, {"Menu", 29, "Open Control Panel \\ Programs and Features"}},
        {K::Popup, 0, {"Menu", 4, "&Help"}},
        {K::Command, IDM_HELP_TOPICS, {"Menu", 30, "&Help Topics"}, "F1"},
        {K::Separator},
        {K::Command, IDM_HELP_WEBSITE, {"Menu", 31, "&Visit Web Site..."}},
        {K::Command, IDM_HELP_FAQ, {"Menu", 33, "&FAQ..."}},
        {K::Separator},
        {K::Command, IDM_HELP_UPDATES, {"Menu", 36, "&Check for Updates..."}},
        {K::Command, IDM_HELP_ABOUT, {"Menu", 37, "&About..."}},
    };
    return items;
}

}  // namespace window
