#include <windows.h>

#include "engine/core/Cleanup.h"
#include "engine/core/Exit.h"
#include "engine/core/Redirection.h"
#include "engine/core/RunState.h"
#include "engine/core/WinPaths.h"
#include "shared/text/Text.h"

namespace engine {

void FatalError(RunState& state, int code) {
    std::string message = FatalErrorText(code);
    if (!state.silent) {
        MessageBoxW(nullptr, text::Utf8ToWide(message).c_str(), text::Utf8ToWide(FileNameOf(state.programPath)).c_str(),
                    MB_OK | MB_ICONERROR);
    }
    state.log.Add("FATAL ERROR", std::to_string(code) + "-" + message);
    Cleanup(state);
    ExitProcess(static_cast<UINT>(code));
}

void OrdinaryExit(RunState& state, int code) {
    Cleanup(state);
    ExitProcess(static_cast<UINT>(code));
}

void RequirementExit(RunState& state) {
    RestoreFileRedirection(state);
    OrdinaryExit(state, exitcode::kRequirement);
}

void ExitWithoutCleanup(int code) { ExitProcess(static_cast<UINT>(code)); }

}  // namespace engine
