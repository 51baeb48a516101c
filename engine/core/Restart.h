// Restarting the computer when the user chose it on the finish page.
#pragma once

namespace engine {

// Asks Windows to reboot; when that fails, enables the shutdown privilege of the process token and
// asks once more. A second failure is ignored. Returns whether a reboot was started.
bool RestartComputer();

}  // namespace engine
