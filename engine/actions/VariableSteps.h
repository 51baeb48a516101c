// The variables in the engine's run: ExpandText for every engine part and the [Variables]
// definitions of the start-up. The engine's RunParts implementation calls these with the services
// it owns (WindowsVariableServices); a "HALT(" definition ends the run with exit code 5.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/actions/Variables.h"
#include "engine/core/Exit.h"

namespace actions {

struct VariableServices {
    VariableState vars;
    std::unique_ptr<SystemQueries> system;
    std::unique_ptr<VariableDialogs> dialogs;
};

// ExpandText with the run's variables.
std::string ExpandWithVariables(engine::RunState& state, VariableServices& services, std::string_view text);

// Defines every [Variables] entry; the end when a "HALT(" stops the setup.
[[nodiscard]] std::optional<engine::RunEnd> DefineVariablesOrHalt(engine::RunState& state, VariableServices& services);

// The command "GETVARIABLES": clears the list and defines the section again.
[[nodiscard]] std::optional<engine::RunEnd> RedefineVariables(engine::RunState& state, VariableServices& services);

// Windows services (the system queries and dialogs of the *_win.cpp files).
VariableServices WindowsVariableServices();

}  // namespace actions
