/*
 * Runs the clean-up, then ends the process with the code.
 */
#include <windows.h>

#include "engine/core/Cleanup.h"
#include "engine/core/Exit.h"

namespace engine {

void OrdinaryExit(RunState& state, int code) {
    Cleanup(state);
    ExitProcess(static_cast<UINT>(code));
}

}  // namespace engine
