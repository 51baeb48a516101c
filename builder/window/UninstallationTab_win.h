// The Installation page's "Uninstallation" tab (UninstallationTab.rc): "Include Uninstaller" and
// the options of the uninstaller, enabled while it is included. Switching it runs SetUninstaller
// (ToolSwitches.h) through PageHost::ChangeProject, so the Files and Shortcuts tabs follow.
#pragma once

#include "builder/window/InstallTab_win.h"

namespace window {

class UninstallationTab : public InstallTab {
public:
    explicit UninstallationTab(PageHost& host);

    void Load(const project::Project& project) override;
    void Store(project::Project& project) override;

protected:
    bool OnCommand(int id, int code, HWND control) override;

private:
    void EnableControls();
};

}  // namespace window
