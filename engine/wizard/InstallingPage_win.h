// The Installing page (header panel): the install run's current task, current file and progress.
// Connect() lets the wizard's install answers (actions::DialogInstallUi) write to it.
#pragma once

#include <string>

#include "engine/wizard/Page_win.h"

namespace actions {
class DialogInstallUi;
}

namespace wizard {

class InstallingPage : public Page {
public:
    explicit InstallingPage(WizardFrame& frame) : Page(frame, Panel::Header) {}

    bool Create(HINSTANCE instance);
    void SetTask(const std::string& text);
    void SetFile(const std::string& text);
    void SetProgress(int percent);  // clamped to 0..100
    void Connect(actions::DialogInstallUi& ui);
};

}  // namespace wizard
