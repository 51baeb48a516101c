// The Installing page (header panel): [Install] "0" and "1", the install run's current task
// ([Install] "2" at first), current file and progress. Entering it starts the install run once the
// page is on screen (WizardRun::Install), or, when it is the first page, once the first activation
// has finished its checks (Start); Connect() lets the wizard's install answers
// (actions::DialogInstallUi) write to it. Only Cancel is shown, and it has the focus.
#pragma once

#include <string>

#include "engine/wizard/HeaderPage_win.h"

namespace actions {
class DialogInstallUi;
}

namespace wizard {

class InstallingPage : public HeaderPage {
public:
    explicit InstallingPage(WizardRun& run);

    bool Create() override;
    bool Enter(Direction direction) override;
    void Focus() override;

    void SetTask(const std::string& text);
    void SetFile(const std::string& text);
    void SetProgress(int percent);  // clamped to 0..100
    void Connect(actions::DialogInstallUi& ui);
    // Starts the install run after the current message, once.
    void Start();

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    bool started_ = false;
};

}  // namespace wizard
