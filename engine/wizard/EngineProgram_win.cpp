/*
 * Runs an engine program on Windows. EngineParts answers the engine's run hooks by passing each
 * one to the actions, checks and wizard code, using one shared set of variable services and the
 * frame's window handle. RunEngineProgram fills a RunState from the program path and command line,
 * creates the frame and ties the frame's close and first-activation events and the wizard's end to
 * one start-up window. It then runs the start-up sequence, runs the message loop only if nothing
 * has ended the run yet, and hands the final RunEnd to EndRun. SetWizard must be called before any
 * hook that uses the wizard.
 */
#include "engine/wizard/EngineProgram_win.h"

#include "engine/actions/EngineActions_win.h"
#include "engine/actions/InstallDestination.h"
#include "engine/actions/InstallRun.h"
#include "engine/actions/InstallRunSystem_win.h"
#include "engine/actions/WizardDefaults.h"
#include "engine/checks/CheckSystem_win.h"
#include "engine/checks/InstallScope.h"
#include "engine/checks/PreviousVersion.h"
#include "engine/checks/Requirements.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/wizard/WizardAppearance_win.h"
#include "engine/wizard/WizardFrame_win.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"

namespace wizard {

// The variable services are built once here, and every expansion and (re)definition in this run
// goes through them.
EngineParts::EngineParts(WizardFrame& frame) : frame_(frame), variables_(actions::WindowsVariableServices()) {}

std::string EngineParts::ExpandText(engine::RunState& state, std::string_view text) {
    return actions::ExpandWithVariables(state, variables_, text);
}
std::optional<engine::RunEnd> EngineParts::DefineVariables(engine::RunState& state) {
    return actions::DefineVariablesOrHalt(state, variables_);
}
void EngineParts::SetInitialDestination(engine::RunState& state) { actions::SetInitialDestination(state); }
// Returns true when redefining produced no RunEnd, meaning the run may go on.
bool EngineParts::RedefineVariables(engine::RunState& state) {
    return !actions::RedefineVariables(state, variables_).has_value();
}
void EngineParts::ApplyAppearance(engine::RunState& state) { ApplyWizardFont(state, frame_); }
void EngineParts::ReleaseFont(engine::RunState& state) { ReleaseWizardFont(state); }
void EngineParts::ShowInstallScopeChoice(engine::RunState& state) { checks::OfferScopeChoice(state); }
std::optional<engine::RunEnd> EngineParts::DetectPreviousVersion(engine::RunState& state) {
    // One check system serves as both services the previous-version check takes.
    checks::WindowsCheckSystem system(state, frame_.Handle());
    return checks::HandlePreviousVersion({state, system, system});
}

// The scope switches, then the program-group field (an overwritten copy's own group when it is
// known), the task boxes, custom controls and components as the wizard starts with them.
void EngineParts::AdjustDestinationAndScope(engine::RunState& state) {
    checks::ApplyScopeSwitches(state);
    // An empty installedProgramGroup means no earlier group is known, so the default name is used.
    variables_.vars.programGroup =
        state.installedProgramGroup.empty() ? actions::ProgramGroupDefault(state) : state.installedProgramGroup;
    actions::BuildWizardControls(state, variables_.vars);
    // The first page was shown before the controls existed: a Destination or Tasks page shows them now.
    if (wizard_ && (state.currentPage == engine::kPageDestination || state.currentPage == engine::kPageTasks))
        wizard_->ShowPage(state.currentPage, Direction::Forward);
}

std::optional<engine::RunEnd> EngineParts::CheckRequirements(engine::RunState& state) {
    checks::WindowsCheckSystem system(state, frame_.Handle());
    return checks::CheckRequirements({state, system, system});
}

// Finds the caller whose stage name matches `stage`, ignoring case, and runs its commands. Only an
// Abort result gives false.
bool EngineParts::RunCommands(engine::RunState& state, std::string_view stage) {
    for (actions::CommandCaller caller :
         {actions::CommandCaller::BeforeInstallation, actions::CommandCaller::UserInformation,
          actions::CommandCaller::FolderSelect})
        if (text::EqualsNoCase(stage, actions::StageOf(caller)))
            return actions::RunWizardStageCommands(state, caller) != actions::StageEnd::Abort;
    // A stage name that matches none of the three callers runs nothing and lets the run go on.
    return true;
}

// Relies on SetWizard having been called, as RunEngineProgram does before the start-up.
void EngineParts::ShowFirstPage(engine::RunState&) { wizard_->ShowFirstPage(); }
engine::RunEnd EngineParts::FinishActions(engine::RunState&) { return wizard_->FinishActions(); }

// Installs with no wizard pages: a silent UI takes the progress reports, and the result becomes
// the exit code.
engine::RunEnd EngineParts::InstallSilently(engine::RunState& state) {
    actions::SilentInstallUi ui;
    actions::WindowsInstallSystem system(state, ui);
    actions::EngineActions actions;
    actions::WizardChoices choices = actions::ChoicesOf(state.controls);
    return engine::RunEnd{actions::ExitCodeOf(actions::RunInstall(state, ui, system, actions, choices))};
}

int RunEngineProgram(HINSTANCE instance, WizardFrame& frame, EngineParts& parts, PageMaker makePage) {
    engine::RunState state;
    state.programPath = sys::ProgramPath();
    state.rawCommandLine = text::WideToUtf8(GetCommandLineW());
    state.commandLine = engine::CommandLine::FromRaw(state.rawCommandLine);
    state.parts = &parts;

    engine::WindowsStartupSystem system;
    // If the frame cannot be created, the program returns at once with the corrupted exit code and
    // EndRun is not called.
    if (!frame.Create(instance)) return engine::exitcode::kCorrupted;
    engine::FrameStartupWindow window(frame);
    engine::StartupContext run{state, system, window, parts};
    WizardRun wizard(run, frame, parts.Variables(), makePage);
    wizard.onEnd = [&](const engine::RunEnd& end) { window.Close(end); };
    // The parts need the wizard before the start-up runs, because AdjustDestinationAndScope and
    // ShowFirstPage call into it.
    parts.SetWizard(wizard);
    frame.onCloseRequest = [&] {
        // A close request only ends the run when the engine returns a RunEnd for it; otherwise the
        // window stays open.
        if (auto end = engine::CloseRequested(run)) window.Close(*end);
    };
    frame.onFirstActivation = [&] {
        // The first-activation checks may end the run; only when they do not does the wizard carry
        // on past activation.
        if (auto end = engine::FirstActivation(run))
            window.Close(*end);
        else
            wizard.AfterFirstActivation();
    };

    std::optional<engine::RunEnd> end = engine::RunStartup(run);
    // The loop runs only when the start-up neither returned an end nor closed the window.
    if (!end && !window.End()) {
        frame.RequestFirstActivation();
        frame.RunMessageLoop();
    }
    // A window closed while the start-up still ran ended the run first.
    if (window.End()) end = window.End();
    // A run that set no end is finished with a default RunEnd, so EndRun is reached on every path
    // after the frame exists.
    return engine::EndRun(state, system, end.value_or(engine::RunEnd{}));
}

}  // namespace wizard
