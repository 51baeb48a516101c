// The engine program's run, shared by the engine files (the Classic engine and the Modern-interface
// engine): EngineParts are the parts of the run the engine has; RunEngineProgram creates the wizard
// frame, runs the start-up sequence and the message loop, and ends every run in the clean-up. The
// programs differ only in the parts they override and in the page objects of their wizard.
#pragma once

#include <windows.h>

#include "engine/actions/VariableSteps.h"
#include "engine/core/RunParts.h"
#include "engine/wizard/WizardPages_win.h"

namespace wizard {

class WizardFrame;
class WizardRun;

class EngineParts : public engine::RunPartsNotBuilt {
public:
    explicit EngineParts(WizardFrame& frame);

    std::string ExpandText(engine::RunState& state, std::string_view text) override;
    std::optional<engine::RunEnd> DefineVariables(engine::RunState& state) override;
    void SetInitialDestination(engine::RunState& state) override;
    bool RedefineVariables(engine::RunState& state) override;
    void ApplyAppearance(engine::RunState& state) override;
    void ReleaseFont(engine::RunState& state) override;
    void ShowInstallScopeChoice(engine::RunState& state) override;
    std::optional<engine::RunEnd> DetectPreviousVersion(engine::RunState& state) override;
    void AdjustDestinationAndScope(engine::RunState& state) override;
    std::optional<engine::RunEnd> CheckRequirements(engine::RunState& state) override;
    bool RunCommands(engine::RunState& state, std::string_view stage) override;
    void ShowFirstPage(engine::RunState&) override;
    engine::RunEnd FinishActions(engine::RunState&) override;
    engine::RunEnd InstallSilently(engine::RunState& state) override;

    actions::VariableState& Variables() { return variables_.vars; }
    void SetWizard(WizardRun& wizard) { wizard_ = &wizard; }

protected:
    WizardFrame& Frame() { return frame_; }

private:
    WizardFrame& frame_;
    WizardRun* wizard_ = nullptr;
    actions::VariableServices variables_;
};

// The whole run of an engine program whose wizard takes its pages from makePage; returns the exit
// code. frame is the program's wizard frame, not created yet; parts were made with it.
int RunEngineProgram(HINSTANCE instance, WizardFrame& frame, EngineParts& parts, PageMaker makePage);

}  // namespace wizard
