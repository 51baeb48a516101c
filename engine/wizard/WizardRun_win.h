// The interactive run: the wizard's page table and its navigation. Each page number 1..10 maps to
// one page object (WizardPages_win.cpp makes them); ShowPage applies the page switches and the
// button rules of PageFlow and drives the page through its Enter/Focus/Leave calls (Page_win.h).
// Back and Next come from the frame; Cancel and the close box go through the start-up's closing
// handler (engine::CloseRequested), which asks the question and, on the Finish page, calls
// FinishActions. The pages reach the run state, the language texts and the run's services through
// this object.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/actions/CommandRecord.h"
#include "engine/core/Exit.h"
#include "engine/wizard/PageFlow.h"
#include "engine/wizard/WizardFrame_win.h"
#include "engine/wizard/WizardPages_win.h"

namespace engine {
struct RunState;
struct StartupContext;
}  // namespace engine

namespace actions {
struct VariableState;
}

namespace wizard {

class Page;
class InstallingPage;

class WizardRun {
public:
    // vars: the run's variable state (custom user information, components, program group).
    // frame.onButton is routed to this run. makePage makes the page objects (MakePage, or a
    // program's own table).
    WizardRun(const engine::StartupContext& run, WizardFrame& frame, actions::VariableState& vars,
              PageMaker makePage = MakePage);
    ~WizardRun();

    // First activation: creates the pages and shows the first enabled page moving forward.
    void ShowFirstPage();
    // After the first activation's checks, which disable Next meanwhile: Next as the page allows,
    // and the install run when the Installing page is the first page.
    void AfterFirstActivation();
    bool Activated() const { return activated_; }
    // Show page (number, direction): sets the buttons, skips a switched-off page or one whose
    // Enter declines, fills and shows the page.
    void ShowPage(int number, Direction direction);
    // The window closes on the Finish page: the finish actions; the end says whether Windows
    // restarts.
    engine::RunEnd FinishActions();

    // Ends the run from inside the window procedure (set by the entry point).
    std::function<void(const engine::RunEnd&)> onEnd;

    // For the pages.
    engine::RunState& State();
    WizardFrame& Frame() { return frame_; }
    actions::VariableState& Variables() { return vars_; }
    Page* PageAt(int number);
    // A language text, expanded (`ExpandText`).
    std::string Text(std::string_view section, int key);
    // As a click on Next, after the current message (Enter in a list or field, the Finish page
    // without its page).
    void ClickNext();
    // Ends the run with this end: the window closes and the message loop returns.
    void End(const engine::RunEnd& end);
    // The [Commands] of a page's stage (file-system redirection off for a 64-bit package). False
    // when the page must stay; an abort ends the run with exit code 1 (and returns false).
    bool RunPageCommands(actions::CommandCaller caller);
    // The language page picked another language: loads it, refreshes the frame, rebuilds the task
    // and component controls and, unless "-noinstalldirupdate", recomputes the destination folder.
    void ChangeLanguage(int index);
    // The Installing page: performs the install run, then shows the Finish page or ends the run.
    void Install(InstallingPage& page);

private:
    void OnButton(WizardFrame::Button button);
    void SetButtons(int number);

    const engine::StartupContext& run_;
    WizardFrame& frame_;
    actions::VariableState& vars_;
    PageMaker makePage_;
    std::array<std::unique_ptr<Page>, 11> pages_;  // [page number]; [0] unused
    bool created_ = false;
    bool activated_ = false;
};

}  // namespace wizard
