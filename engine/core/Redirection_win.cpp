/*
 * Tracks in the run state whether redirection is off and the cookie needed to turn it back on.
 */
#include "engine/core/Redirection.h"

#include "engine/core/RunState.h"
#include "shared/win/Wow64.h"

namespace engine {

void DisableFileRedirection(RunState& state) {
    // A second call while redirection is already off returns early, so the saved cookie is never
    // overwritten.
    if (!state.package64 || !state.system.windows64 || state.redirectionOff) return;
    state.redirectionOff = sys::SwitchRedirectionOff(state.redirectionCookie);
}

void RestoreFileRedirection(RunState& state) {
    if (!state.redirectionOff) return;
    sys::RestoreRedirection(state.redirectionCookie);
    state.redirectionOff = false;
    state.redirectionCookie = nullptr;
}

}  // namespace engine
