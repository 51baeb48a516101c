/*
 * Carries out the wizard's navigation: the page objects are made once, on the first ShowFirstPage,
 * and kept by number in pages_, and a page whose maker gives nothing or whose Create fails leaves
 * its slot empty. Every move goes through ShowPage. ShowPage asks PageFlow for the landing page
 * and resets the frame's buttons for it. It then moves on in the same direction while the page is
 * missing or its Enter declines. The Installing page hands control back through Install, whose
 * outcome either moves on to Finish or ends the run through onEnd.
 */
#include "engine/wizard/WizardRun_win.h"

#include "engine/actions/CommandActions.h"
#include "engine/actions/EngineActions_win.h"
#include "engine/actions/InstallRun.h"
#include "engine/actions/InstallRunDialogs_win.h"
#include "engine/actions/InstallRunSystem_win.h"
#include "engine/actions/WizardDefaults.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem.h"
#include "engine/wizard/FinishPage_win.h"
#include "engine/wizard/InstallingPage_win.h"
#include "engine/wizard/WizardPages_win.h"

namespace wizard {

using Button = WizardFrame::Button;

WizardRun::WizardRun(const engine::StartupContext& run, WizardFrame& frame, actions::VariableState& vars,
                     PageMaker makePage)
    : run_(run), frame_(frame), vars_(vars), makePage_(makePage) {
    // The lambda holds this, which is why the destructor clears onButton: a click arriving after
    // destruction would otherwise reach a dead object.
    frame_.onButton = [this](Button button) { OnButton(button); };
}

WizardRun::~WizardRun() { frame_.onButton = nullptr; }

engine::RunState& WizardRun::State() { return run_.state; }

Page* WizardRun::PageAt(int number) {
    // Numbers outside the page range give nullptr instead of indexing past the array; inside it a
    // slot may still be empty.
    return number >= engine::kPageLanguage && number <= engine::kPageFinish ? pages_[static_cast<size_t>(number)].get()
                                                                            : nullptr;
}

void WizardRun::ShowFirstPage() {
    // created_ keeps a second call from making the pages again, but the first page is still shown
    // anew each time.
    if (!created_) {
        created_ = true;
        for (int number = engine::kPageLanguage; number <= engine::kPageFinish; ++number) {
            std::unique_ptr<Page> page = makePage_(*this, number);
            if (page && page->Create()) pages_[static_cast<size_t>(number)] = std::move(page);
        }
    }
    ShowPage(engine::kPageLanguage, Direction::Forward);
}

void WizardRun::AfterFirstActivation() {
    activated_ = true;
    Page* page = PageAt(run_.state.currentPage);
    if (!page) return;
    frame_.EnableButton(Button::Next, page->NextAllowed());
    // The install run starts only here, after activation, when Installing is the page ShowPage
    // landed on; the cast relies on that number always holding an InstallingPage.
    if (page->Number() == engine::kPageInstalling) static_cast<InstallingPage*>(page)->Start();
}

std::string WizardRun::Text(std::string_view section, int key) {
    return run_.state.Expand(run_.state.language.Text(section, key));
}

// Back and Next shown and Next enabled first; the page's Enter may change them.
void WizardRun::SetButtons(int number) {
    const engine::LanguageFile& language = run_.state.language;
    ButtonLook look = ButtonsOn(run_.state.pageEnabled, number);
    frame_.ShowPrintLink("");
    frame_.ShowButton(Button::Back, look.backShown);
    frame_.ShowButton(Button::Next, look.nextShown);
    frame_.ShowButton(Button::Cancel, look.cancelShown);
    frame_.EnableButton(Button::Next, true);
    frame_.EnableButton(Button::Back, true);
    // Text keys in the "Buttons" section: 3 for NextCaption::Install, 8 for NextCaption::Finish, 1
    // otherwise.
    int nextKey = look.next == NextCaption::Install ? 3 : look.next == NextCaption::Finish ? 8 : 1;
    frame_.SetButtonText(Button::Next, language.Text("Buttons", nextKey));
}

void WizardRun::ShowPage(int number, Direction direction) {
    for (;;) {
        // LandingPage picks, from number in direction, the page the run actually lands on under
        // pageEnabled; 0 means there is none.
        int landing = LandingPage(run_.state.pageEnabled, number, direction);
        if (landing == 0) return;  // nothing before: Back is hidden there anyway
        // Set before Enter, so the page and OnButton read the page being entered.
        run_.state.currentPage = landing;
        SetButtons(landing);
        Page* page = PageAt(landing);
        if (!page || !page->Enter(direction)) {
            // There is nothing further to skip to from Installing on, so a declining page there
            // stays current without being shown.
            if (landing >= engine::kPageInstalling) return;
            // Example: moving forward, page 4 declining goes on with 5, moving back with 3, and
            // LandingPage then skips disabled ones.
            number = direction == Direction::Forward ? landing + 1 : landing - 1;
            continue;
        }
        page->Show();
        page->Focus();
        return;
    }
}

void WizardRun::OnButton(Button button) {
    int current = run_.state.currentPage;
    Page* page = PageAt(current);
    if (button == Button::Back) {
        if (page) page->LeaveBack();
        // Back always moves after LeaveBack; only Next can be refused by the page.
        ShowPage(current - 1, Direction::Back);
        return;
    }
    if (current == engine::kPageFinish) {  // the closing handler performs the finish actions
        if (frame_.onCloseRequest) frame_.onCloseRequest();
        return;
    }
    // Leave returning false keeps the current page.
    if (page && !page->Leave()) return;
    ShowPage(current + 1, Direction::Forward);
}

// Posted rather than sent, so the IDOK command is handled after the current message returns.
void WizardRun::ClickNext() { PostMessageW(frame_.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

void WizardRun::End(const engine::RunEnd& end) {
    // Without onEnd set, ending does nothing and the wizard stays up.
    if (onEnd) onEnd(end);
}

bool WizardRun::RunPageCommands(actions::CommandCaller caller) {
    engine::RunState& state = run_.state;
    // Redirection is off only around the stage commands and restored whatever they return.
    run_.system.DisableFileRedirection(state);
    actions::StageEnd end = actions::RunWizardStageCommands(state, caller);
    run_.system.RestoreFileRedirection(state);
    // Any other end besides Done and Abort keeps the page without ending the run.
    if (end == actions::StageEnd::Abort) End(engine::RunEnd{engine::exitcode::kCorrupted});
    return end == actions::StageEnd::Done;
}

void WizardRun::ChangeLanguage(int index) {
    engine::RunState& state = run_.state;
    state.selectedLanguage = index;
    // A returned end means the language could not be loaded; the run ends and nothing is rebuilt.
    if (auto end = engine::LoadLanguage(run_)) {
        End(*end);
        return;
    }
    actions::RebuildWizardControls(state, vars_);
    if (!state.Option(engine::options::kNoInstallDirUpdate)) run_.parts.SetInitialDestination(state);
    // The captions come from the new language, so they are set again for the page shown.
    SetButtons(state.currentPage);
}

void WizardRun::Install(InstallingPage& page) {
    engine::RunState& state = run_.state;
    actions::DialogInstallUi ui(state, frame_.Handle());
    // The page is connected to ui before RunInstall starts; ui, system and actions live on this
    // stack frame for the whole run.
    page.Connect(ui);
    actions::WindowsInstallSystem system(state, ui);
    actions::EngineActions actions;
    actions::InstallOutcome outcome =
        actions::RunInstall(state, ui, system, actions, actions::ChoicesOf(state.controls));
    if (outcome == actions::InstallOutcome::Completed)
        ShowPage(engine::kPageFinish, Direction::Forward);
    else
        End(engine::RunEnd{actions::ExitCodeOf(outcome)});
}

engine::RunEnd WizardRun::FinishActions() {
    auto* finish = static_cast<FinishPage*>(PageAt(engine::kPageFinish));
    // Without a Finish page object a default RunEnd is returned.
    return finish ? finish->Act() : engine::RunEnd{};
}

}  // namespace wizard
