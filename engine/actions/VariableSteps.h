// Wiring of the variables into the engine's run: ExpandText for every engine part and the [Variables]
// definitions of start-up step 14.
//
// At program start (before RunStartup):
//     actions::VariableServices variables = actions::WindowsVariableServices();
//     actions::InstallVariableSteps(state, variables);
// Afterwards state.Expand(text) expands with the run's variables, and step 14 defines them; a
// "HALT(" definition ends the run with exit code 5.
#pragma once

#include <memory>

#include "engine/actions/Variables.h"

namespace actions {

struct VariableServices {
    VariableState vars;
    std::unique_ptr<SystemQueries> system;
    std::unique_ptr<VariableDialogs> dialogs;
};

// Sets state.steps.expandText and state.steps.defineVariables; services must outlive the run.
void InstallVariableSteps(engine::RunState& state, VariableServices& services);

// The command "GETVARIABLES": clears the list and defines the section again (a "HALT(" ends the run).
void RedefineVariables(engine::RunState& state, VariableServices& services);

// Windows services (the system queries and dialogs of the *_win.cpp files).
VariableServices WindowsVariableServices();

}  // namespace actions
