// The engine's entry point: restricts DLL loading, creates the wizard frame, runs the start-up
// sequence and the message loop. Every way a run ends comes back here as a RunEnd; this is the
// only place that ends the process: it runs the clean-up once and returns the exit code.
#include <windows.h>

#include "engine/actions/EngineActions_win.h"
#include "engine/actions/InstallDestination.h"
#include "engine/actions/InstallRun.h"
#include "engine/actions/InstallRunSystem_win.h"
#include "engine/actions/VariableSteps.h"
#include "engine/actions/WizardDefaults.h"
#include "engine/checks/CheckSystem_win.h"
#include "engine/checks/InstallScope.h"
#include "engine/checks/PreviousVersion.h"
#include "engine/checks/Requirements.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/wizard/WizardAppearance_win.h"
#include "engine/wizard/WizardFrame_win.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"
#include "shared/win/Process.h"

namespace {

// The parts of the run this build has; the others are still RunPartsNotBuilt's.
class EngineParts : public engine::RunPartsNotBuilt {
public:
    explicit EngineParts(wizard::WizardFrame& frame) : frame_(frame) {}

    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        return actions::ExpandWithVariables(state, variables_, text);
    }
    std::optional<engine::RunEnd> DefineVariables(engine::RunState& state) override {
        return actions::DefineVariablesOrHalt(state, variables_);
    }
    void SetInitialDestination(engine::RunState& state) override { actions::SetInitialDestination(state); }
    bool RedefineVariables(engine::RunState& state) override {
        return !actions::RedefineVariables(state, variables_).has_value();
    }
    void ApplyAppearance(engine::RunState& state) override { wizard::ApplyWizardFont(state, frame_); }
    void ReleaseFont(engine::RunState& state) override { wizard::ReleaseWizardFont(state); }
    void ShowInstallScopeChoice(engine::RunState& state) override { checks::OfferScopeChoice(state); }
    std::optional<engine::RunEnd> DetectPreviousVersion(engine::RunState& state) override {
        checks::WindowsCheckSystem system(state, frame_.Handle());
        return checks::HandlePreviousVersion({state, system, system});
    }
    // The scope switches, then the program-group field (an overwritten copy's own group when it is
    // known), the task boxes, custom controls and components as the wizard starts with them.
    void AdjustDestinationAndScope(engine::RunState& state) override {
        checks::ApplyScopeSwitches(state);
        variables_.vars.programGroup =
            state.installedProgramGroup.empty() ? actions::ProgramGroupDefault(state) : state.installedProgramGroup;
        actions::BuildWizardControls(state, variables_.vars);
        // The first page was shown before the controls existed: a Destination or Tasks page shows them now.
        if (wizard_ && (state.currentPage == engine::kPageDestination || state.currentPage == engine::kPageTasks))
            wizard_->ShowPage(state.currentPage, wizard::Direction::Forward);
    }
    std::optional<engine::RunEnd> CheckRequirements(engine::RunState& state) override {
        checks::WindowsCheckSystem system(state, frame_.Handle());
        return checks::CheckRequirements({state, system, system});
    }
    bool RunCommands(engine::RunState& state, std::string_view stage) override {
        for (actions::CommandCaller caller :
             {actions::CommandCaller::BeforeInstallation, actions::CommandCaller::UserInformation,
              actions::CommandCaller::FolderSelect})
            if (text::EqualsNoCase(stage, actions::StageOf(caller)))
                return actions::RunWizardStageCommands(state, caller) != actions::StageEnd::Abort;
        return true;
    }
    void ShowFirstPage(engine::RunState&) override { wizard_->ShowFirstPage(); }
    engine::RunEnd FinishActions(engine::RunState&) override { return wizard_->FinishActions(); }
    engine::RunEnd InstallSilently(engine::RunState& state) override {
        actions::SilentInstallUi ui;
        actions::WindowsInstallSystem system(state, ui);
        actions::EngineActions actions;
        actions::WizardChoices choices = actions::ChoicesOf(state.controls);
        return engine::RunEnd{actions::ExitCodeOf(actions::RunInstall(state, ui, system, actions, choices))};
    }

    actions::VariableState& Variables() { return variables_.vars; }
    void SetWizard(wizard::WizardRun& wizard) { wizard_ = &wizard; }

private:
    wizard::WizardFrame& frame_;
    wizard::WizardRun* wizard_ = nullptr;
    actions::VariableServices variables_ = actions::WindowsVariableServices();
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    security::RestrictDllSearch();

    engine::RunState state;
    state.programPath = sys::ProgramPath();
    state.rawCommandLine = text::WideToUtf8(GetCommandLineW());
    state.commandLine = engine::CommandLine::FromRaw(state.rawCommandLine);
    wizard::WizardFrame frame;
    EngineParts parts(frame);
    state.parts = &parts;

    engine::WindowsStartupSystem system;
    if (!frame.Create(instance)) return engine::exitcode::kCorrupted;
    engine::FrameStartupWindow window(frame);
    engine::StartupContext run{state, system, window, parts};
    wizard::WizardRun wizard(run, frame, parts.Variables());
    wizard.onEnd = [&](const engine::RunEnd& end) { window.Close(end); };
    parts.SetWizard(wizard);
    frame.onCloseRequest = [&] {
        if (auto end = engine::CloseRequested(run)) window.Close(*end);
    };
    frame.onFirstActivation = [&] {
        if (auto end = engine::FirstActivation(run))
            window.Close(*end);
        else
            wizard.AfterFirstActivation();
    };

    std::optional<engine::RunEnd> end = engine::RunStartup(run);
    if (!end && !window.End()) {
        frame.RequestFirstActivation();
        frame.RunMessageLoop();
    }
    // A window closed while the start-up still ran ended the run first.
    if (window.End()) end = window.End();
    return engine::EndRun(state, system, end.value_or(engine::RunEnd{}));
}
