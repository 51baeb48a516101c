// Decisions of the engine's start-up sequence and of the first activation of its window. The
// sequence itself is StartupSequence.h.
#pragma once

#include <array>
#include <string>

namespace engine {

struct RunState;
class SetupConfig;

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
