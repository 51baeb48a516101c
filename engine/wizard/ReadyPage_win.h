// The Ready page (header panel): [ReadyToInstall] "0" to "2" and the summary of the choices
// (PageTexts.h ReadySummary): the destination, the install scope when its choice is shown, and
// the ticked task boxes. The summary is read-only but drawn in the normal window colours, so that it
// reads as text to review rather than as a disabled control.
#pragma once

#include <string>
#include <vector>

#include "engine/wizard/HeaderPage_win.h"

namespace wizard {

class ReadyPage : public HeaderPage {
public:
    explicit ReadyPage(WizardRun& run);

    bool Enter(Direction direction) override;

private:
    std::vector<std::string> TickedTasks();
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
};

}  // namespace wizard
