// Which class serves which tab of the main window (BuilderPage_win.h).
#include "builder/window/AdvancedTab_win.h"
#include "builder/window/BuilderPage_win.h"
#include "builder/window/FilesPage_win.h"
#include "builder/window/GeneralPage_win.h"
#include "builder/window/InterfacePage_win.h"
#include "builder/window/PageTable.h"
#include "builder/window/RegisterPage_win.h"
#include "builder/window/SystemPage_win.h"
#include "builder/window/UninstallationTab_win.h"
#include "builder/window/UpdaterTab_win.h"

namespace window {

// page is a PageNumber and tab a zero-based position in that page's tab list in Pages(); any other
// page, or an Installation tab above 4, gives nullptr, which the caller has to handle.
std::unique_ptr<BuilderPage> CreateTabPage(PageHost& host, int page, int tab) {
    switch (page) {
        case kGeneralPage: return CreateGeneralTab(host, tab);
        // Installation's tabs are built here in the order Files and Folders, Shortcuts,
        // Uninstallation, Updater, Advanced; the other pages hand the tab number to their own
        // factory.
        case kInstallationPage:
            switch (tab) {
                case 0: return std::make_unique<FilesPage>(host);
                case 1: return CreateShortcutsTab(host);
                case 2: return std::make_unique<UninstallationTab>(host);
                case 3: return std::make_unique<UpdaterTab>(host);
                case 4: return std::make_unique<AdvancedTab>(host);
                default: return nullptr;
            }
        case kInterfacePage: return CreateInterfaceTab(host, tab);
        case kSystemPage: return CreateSystemTab(host, tab);
        case kRegisterPage: return CreateRegisterTab(host, tab);
        default: return nullptr;
    }
}

}  // namespace window
