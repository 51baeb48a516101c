#include "engine/actions/VariableSteps.h"

#include "engine/core/Exit.h"

namespace actions {
namespace {

void DefineOrHalt(engine::RunState& state, VariableServices& services) {
    VariableRun run{state, services.vars, *services.system};
    if (DefineVariables(run, *services.dialogs) == DefineResult::Halt)
        engine::OrdinaryExit(state, engine::exitcode::kRequirement);
}

}  // namespace

void InstallVariableSteps(engine::RunState& state, VariableServices& services) {
    state.steps.expandText = [&services](engine::RunState& s, std::string_view text) {
        return ExpandText(text, VariableRun{s, services.vars, *services.system});
    };
    state.steps.defineVariables = [&services](engine::RunState& s) { DefineOrHalt(s, services); };
}

void RedefineVariables(engine::RunState& state, VariableServices& services) {
    services.vars.list.clear();
    DefineOrHalt(state, services);
}

}  // namespace actions
