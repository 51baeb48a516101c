// The engine's start-up sequence and the first activation of its window. The decisions are
// portable functions below; the sequence itself runs in the Windows layer (Startup_win.cpp).
#pragma once

#include <array>
#include <string>

namespace engine {

struct RunState;
class SetupConfig;

// Start-up steps 1 to 19; returns normally when the sequence completed (current page 1). Every
// failure ends the process through the exit routines.
void RunStartup(RunState& state);
// First-activation steps 1 to 13; runs once per process.
void FirstActivation(RunState& state);

// Step 4: a silent run refused by "-nosilent".
bool RefusesSilentRun(const RunState& state);
// First activation step 13: a silent run with the User Information page enabled is refused unless
// "-silentinstalluserinfo" is in force.
bool RefusesSilentUserInfo(const RunState& state);
// Step 8: the run-state values taken straight from the configuration.
void ReadConfiguredValues(RunState& state);
// Step 11 and 12: registration trace, extra value, starting user from the command line, then the
// extra value from the file name when none was given.
void ApplyCommandLine(RunState& state, const std::string& programFileName);
// Step 16 and 17: the language list reduced by "-hidelng" and the page switches.
void SetPageSwitches(RunState& state);

}  // namespace engine
