// The Installation page's "Updater" tab (UpdaterTab.rc): "Include 'Velmar Updater' tool", the
// address of the update information file and the update checker's options, enabled while it is
// included. Switching it runs SetUpdater (ToolSwitches.h) through PageHost::ChangeProject, so the
// Files and Shortcuts tabs follow.
#pragma once

#include "builder/window/InstallTab_win.h"

namespace window {

class UpdaterTab : public InstallTab {
public:
    explicit UpdaterTab(PageHost& host);

    void Retranslate(const project::BuilderTexts& texts) override;
    void Load(const project::Project& project) override;
    void Store(project::Project& project) override;

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;

private:
    void EnableControls();
};

}  // namespace window
