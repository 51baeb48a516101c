// Which class serves which tab of the main window (BuilderPage_win.h).
#include "builder/window/BuilderPage_win.h"
#include "builder/window/FilesPage_win.h"
#include "builder/window/GeneralPage_win.h"
#include "builder/window/PageTable.h"
#include "builder/window/RegisterPage_win.h"
#include "builder/window/SystemPage_win.h"

namespace window {

std::unique_ptr<BuilderPage> CreateTabPage(PageHost& host, int page, int tab) {
    switch (page) {
        case kGeneralPage: return CreateGeneralTab(host, tab);
        case kInstallationPage:
            if (tab == 0) return std::make_unique<FilesPage>(host);
            if (tab == 1) return CreateShortcutsTab(host);
            return nullptr;
        case kSystemPage: return CreateSystemTab(host, tab);
        case kRegisterPage: return CreateRegisterTab(host, tab);
        default: return nullptr;
    }
}

}  // namespace window
