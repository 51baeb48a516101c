/*
 * Connects the run state to the variable code by bundling the state, the author variables and the
 * system queries into a VariableRun for each call. services.system must be set. RedefineVariables
 * empties the list first, since the first definition of a name wins.
 */
#include "engine/actions/VariableSteps.h"

namespace actions {

std::string ExpandWithVariables(engine::RunState& state, VariableServices& services, std::string_view text) {
    return ExpandText(text, VariableRun{state, services.vars, *services.system});
}

std::optional<engine::RunEnd> DefineVariablesOrHalt(engine::RunState& state, VariableServices& services) {
    VariableRun run{state, services.vars, *services.system};
    if (DefineVariables(run, *services.dialogs) == DefineResult::Halt)
        return engine::RunEnd{engine::exitcode::kRequirement};
    return std::nullopt;
}

std::optional<engine::RunEnd> RedefineVariables(engine::RunState& state, VariableServices& services) {
    services.vars.list.clear();
    return DefineVariablesOrHalt(state, services);
}

}  // namespace actions
