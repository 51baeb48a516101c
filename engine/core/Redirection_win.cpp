#include <windows.h>

#include "engine/core/Redirection.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

template <typename Fn>
Fn Kernel32(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

}  // namespace

void DisableFileRedirection(RunState& state) {
    if (!state.package64 || !state.system.windows64 || state.redirectionOff) return;
    auto disable = Kernel32<BOOL(WINAPI*)(PVOID*)>("Wow64DisableWow64FsRedirection");
    if (disable && disable(&state.redirectionCookie)) state.redirectionOff = true;
}

void RestoreFileRedirection(RunState& state) {
    if (!state.redirectionOff) return;
    auto revert = Kernel32<BOOL(WINAPI*)(PVOID)>("Wow64RevertWow64FsRedirection");
    if (revert) revert(state.redirectionCookie);
    state.redirectionOff = false;
    state.redirectionCookie = nullptr;
}

}  // namespace engine
