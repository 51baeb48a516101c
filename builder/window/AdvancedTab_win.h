// The Installation page's "Advanced" tab (AdvancedTab.rc): start with Windows, the destination
// folder mode, the alternative installation directory, the uninstaller's file name, the language
// detection, the data extraction and setup parameters, and what may go on despite a failed check.
#pragma once

#include "builder/window/InstallTab_win.h"

namespace window {

class AdvancedTab : public InstallTab {
public:
    explicit AdvancedTab(PageHost& host);

    void Retranslate(const project::BuilderTexts& texts) override;
    void Load(const project::Project& project) override;
    void Store(project::Project& project) override;
    bool HasField(const std::string& field) const override;
    void FocusField(const std::string& field) override;

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
};

}  // namespace window
