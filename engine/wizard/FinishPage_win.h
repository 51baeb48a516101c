// The Finish page (full panel): [SetupComplete] "0" as the title, the text for a clean run, a run
// installed with error or a run that needs Windows restarted; the restart choice ("restart now"
// selected at first), the launch box and the custom-action box as the configuration asks. Next
// reads [Buttons] "8"; without [Setup] "DialogFinish" the page closes the window at once. Act() is
// called when the window closes here: it starts the chosen programs and says whether Windows
// restarts.
#pragma once

#include "engine/core/Exit.h"
#include "engine/wizard/FullPage_win.h"

namespace wizard {

class FinishPage : public FullPage {
public:
    explicit FinishPage(WizardRun& run);

    bool Enter(Direction direction) override;
    engine::RunEnd Act();

private:
    bool Ticked(int id) const;
    void Start(const std::string& command, bool administrator);

    bool entered_ = false;
};

}  // namespace wizard
