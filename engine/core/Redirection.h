// File-system redirection of a 32-bit process on 64-bit Windows, switched off around the work of a
// 64-bit package (through sys::SwitchRedirectionOff, a no-op where redirection does not exist).
#pragma once

namespace engine {

struct RunState;

// Switches redirection off when the package is 64-bit and Windows is 64-bit.
void DisableFileRedirection(RunState& state);
// Restores it when DisableFileRedirection switched it off.
void RestoreFileRedirection(RunState& state);

}  // namespace engine
