// The Destination page (header panel): the destination folder with Browse and the space figures,
// the install-scope choice, the custom list and the component list. It moves values between its
// controls and the run state (installDir, the scope choice, state.controls); the decisions are in
// DestinationRules.h, DestinationLayout.h, DestinationLeave.h and checks::ChooseScopeItem.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "engine/core/RunState.h"
#include "engine/wizard/DestinationLeave.h"
#include "engine/wizard/Page_win.h"

namespace wizard {

class DestinationPage : public Page {
public:
    DestinationPage(WizardFrame& frame, engine::RunState& state)
        : Page(frame, engine::kPageDestination, Panel::Header), state_(state) {}

    bool Create() override;
    bool Enter(Direction) override {
        Enter();
        return true;
    }
    bool Leave() override;
    // Back: the folder field into the run state, so that a folder the user typed stays.
    void LeaveBack() override;
    // Fills the page from the run state (texts in the current language) before it is shown.
    void Enter();
    // Next: the folder field into the run state, then the checks; on Stay the offending control has
    // the focus.
    LeaveResult CheckLeave();

    // A check on Next ended the run with this exit code (set by the page table).
    std::function<void(int)> onEnd;

private:
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;
    bool DrawComponent(NMLVCUSTOMDRAW& draw, LRESULT& result);

    void Arrange();
    void Place(int id, int x, int y, int width, int height);
    int TextWidth(int id);
    void FillComponents();
    void RefreshRequiredSpace();
    void RefreshFreeSpace();
    void Browse();
    void ChooseScope(int item);

    engine::RunState& state_;
    std::string decimalSeparator_ = ".";
    bool filling_ = false;  // list changes made by Enter are not the user's
};

}  // namespace wizard
