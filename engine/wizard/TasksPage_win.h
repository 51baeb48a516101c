// The Additional Tasks page (header panel): the Start-menu, desktop, custom, startup and
// association boxes of state.controls, shown ones stacked in that order; ticking a box changes its
// control state, which the install run and the variables read.
#pragma once

#include "engine/core/RunState.h"
#include "engine/wizard/Page_win.h"

namespace wizard {

class TasksPage : public Page {
public:
    TasksPage(WizardFrame& frame, engine::RunState& state)
        : Page(frame, engine::kPageTasks, Panel::Header), state_(state) {}

    bool Create() override;
    bool Enter(Direction) override {
        Enter();
        return true;
    }
    // Fills the page from state.controls (texts in the current language) before it is shown.
    void Enter();

private:
    bool OnCommand(int id, int code, HWND control) override;
    engine::CheckBoxControl* BoxOf(int id);

    engine::RunState& state_;
};

}  // namespace wizard
