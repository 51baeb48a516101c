// Linux builds of the engine library exist for the unit tests of its portable parts; a run that
// ends there reports the fatal text on stderr and exits with the code.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Exit.h"
#include "engine/core/RunState.h"

namespace engine {

void FatalError(RunState& state, int code) {
    std::string message = FatalErrorText(code);
    state.log.Add("FATAL ERROR", std::to_string(code) + "-" + message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(code);
}

void OrdinaryExit(RunState&, int code) { std::exit(code); }
void RequirementExit(RunState& state) { OrdinaryExit(state, exitcode::kRequirement); }
void ExitWithoutCleanup(int code) { std::_Exit(code); }

}  // namespace engine
