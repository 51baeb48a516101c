// The parts of a run that the start-up sequence, the first activation, the window's closing and the
// clean-up call at their places, beyond the start-up itself. RunPartsNotBuilt stands for the parts
// this build does not have yet; the engine's own implementation derives from it and overrides the
// parts it has, so a new part is one more override.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Exit.h"

namespace engine {

struct RunState;

class RunParts {
public:
    virtual ~RunParts() = default;

    // Text expansion of variables (`ExpandText`).
    virtual std::string ExpandText(RunState& state, std::string_view text) = 0;
    // Start-up: the [Variables] definitions; a definition that stops the setup ends the run.
    [[nodiscard]] virtual std::optional<RunEnd> DefineVariables(RunState& state) = 0;
    // Start-up: the initial destination folder and the main executable.
    virtual void SetInitialDestination(RunState& state) = 0;
    // The command "GETVARIABLES": the [Variables] definitions again, from an empty list; false when
    // a definition stopped the setup.
    [[nodiscard]] virtual bool RedefineVariables(RunState& state) = 0;
    // Start-up, not silent: wizard pictures and fonts.
    virtual void ApplyAppearance(RunState& state) = 0;
    // Start-up, once the configuration is read: whether this package must run with administrator
    // rights although its program file did not ask for them (a copy with the rights is started).
    virtual bool NeedsAdministrator(const RunState& state) = 0;

    // First activation, [Setup] "InstallLevel" > 1.
    virtual void ShowInstallScopeChoice(RunState& state) = 0;
    // First activation, not silent: the first enabled page.
    virtual void ShowFirstPage(RunState& state) = 0;
    // First activation: earlier installations and the questions about them (exit codes 11, 12).
    [[nodiscard]] virtual std::optional<RunEnd> DetectPreviousVersion(RunState& state) = 0;
    virtual void AdjustDestinationAndScope(RunState& state) = 0;
    // First activation, unless "/N": the requirement checks (exit code 5).
    [[nodiscard]] virtual std::optional<RunEnd> CheckRequirements(RunState& state) = 0;
    // The [Commands] entries of a stage; false when a command requested an abort.
    [[nodiscard]] virtual bool RunCommands(RunState& state, std::string_view stage) = 0;
    // A silent run's install run, answering with the silent answers; returns the run's end.
    [[nodiscard]] virtual RunEnd InstallSilently(RunState& state) = 0;

    // The window closes on the Finish page; the end says whether Windows restarts.
    [[nodiscard]] virtual RunEnd FinishActions(RunState& state) = 0;
    // Clean-up: unloads the wizard's private font.
    virtual void ReleaseFont(RunState& state) = 0;
};

// Texts are used as they are, with the line separator "<#>" turned into CR LF; every other part
// does nothing and lets the run go on (a silent install run then ends with code 0).
class RunPartsNotBuilt : public RunParts {
public:
    std::string ExpandText(RunState& state, std::string_view text) override;
    std::optional<RunEnd> DefineVariables(RunState&) override { return std::nullopt; }
    void SetInitialDestination(RunState&) override {}
    bool RedefineVariables(RunState&) override { return true; }
    void ApplyAppearance(RunState&) override {}
    bool NeedsAdministrator(const RunState&) override { return false; }
    void ShowInstallScopeChoice(RunState&) override {}
    void ShowFirstPage(RunState&) override {}
    std::optional<RunEnd> DetectPreviousVersion(RunState&) override { return std::nullopt; }
    void AdjustDestinationAndScope(RunState&) override {}
    std::optional<RunEnd> CheckRequirements(RunState&) override { return std::nullopt; }
    bool RunCommands(RunState&, std::string_view) override { return true; }
    RunEnd InstallSilently(RunState&) override { return RunEnd{}; }
    RunEnd FinishActions(RunState&) override { return RunEnd{}; }
    void ReleaseFont(RunState&) override {}
};

}  // namespace engine
