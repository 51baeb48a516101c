// The engine's entry point: restricts DLL loading, creates the wizard frame, runs the start-up
// sequence and the message loop. Every run ends through the exit routines (engine/core/Exit.h).
#include <windows.h>

#include "engine/actions/InstallDestination.h"
#include "engine/actions/InstallRun.h"
#include "engine/actions/VariableSteps.h"
#include "engine/core/Exit.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSequence_win.h"
#include "shared/win/DllSearch.h"
#include "engine/core/WinPaths.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/text/Text.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    security::RestrictDllSearch();

    engine::RunState state;
    state.programPath = engine::ModuleFilePath();
    state.rawCommandLine = text::WideToUtf8(GetCommandLineW());
    state.commandLine = engine::CommandLine::FromRaw(state.rawCommandLine);

    // Variables: ExpandText for every part and the [Variables] definitions of start-up step 14.
    actions::VariableServices variables = actions::WindowsVariableServices();
    actions::InstallVariableSteps(state, variables);

    state.steps.setInitialDestination = actions::SetInitialDestination;
    // A silent run installs at the end of the first activation, answering with the silent answers.
    state.steps.installRun = [](engine::RunState& s) {
        actions::SilentInstallUi ui;
        actions::RunInstall(s, ui, {}, {});
    };

    wizard::WizardFrame frame;
    if (!frame.Create(instance)) return engine::exitcode::kCorrupted;
    frame.onCloseRequest = [&] { engine::CloseRequested(state, frame); };
    frame.onFirstActivation = [&] { engine::FirstActivation(state, frame); };

    engine::RunStartup(state, frame);
    frame.RequestFirstActivation();
    frame.RunMessageLoop();
    engine::OrdinaryExit(state, engine::exitcode::kSuccess);
}
