// Decisions of the engine's start-up sequence and of the first activation of its window. The
// sequence itself is StartupSequence.h.
#pragma once

#include <array>
#include <string>

namespace engine {

struct RunState;
class SetupConfig;

// A silent run refused by "-nosilent".
bool RefusesSilentRun(const RunState& state);
// At the first activation, a silent run with the User Information page enabled is refused unless
// "-silentinstalluserinfo" is in force.
bool RefusesSilentUserInfo(const RunState& state);
// The run-state values taken straight from the configuration.
void ReadConfiguredValues(RunState& state);
// Registration trace, extra value, starting user from the command line, then the
// extra value from the file name when none was given.
void ApplyCommandLine(RunState& state, const std::string& programFileName);
// The language list reduced by "-hidelng" and the page switches.
void SetPageSwitches(RunState& state);

}  // namespace engine
