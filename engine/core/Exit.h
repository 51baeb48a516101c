// How a run ends. Every routine here runs the clean-up once (removing the setup temporary folder
// and writing or deleting the setup log) and ends the process; none of them returns.
#pragma once

#include <string>

namespace engine {

struct RunState;

// Exit codes of the engine (docs/exit-codes.md).
namespace exitcode {
inline constexpr int kSuccess = 0;
inline constexpr int kCorrupted = 1;          // no trailer, start-up incomplete, aborted
inline constexpr int kBadBitmap = 2;
inline constexpr int kTempFolder = 3;         // the setup temporary folder or "visetup.zip" cannot be written
inline constexpr int kNoLanguage = 4;
inline constexpr int kRequirement = 5;
inline constexpr int kExtractFailed = 6;
inline constexpr int kDeclined = 11;
inline constexpr int kNothingToUpdate = 12;
inline constexpr int kRolledBack = 99;
inline constexpr int kAccessDenied = 100;
}  // namespace exitcode

// The fixed English text of a fatal error.
std::string FatalErrorText(int code);

// Shows the text (unless silent, in an error box titled with the program's file name), logs
// "FATAL ERROR=<code>-<text>", cleans up and exits with the code.
[[noreturn]] void FatalError(RunState& state, int code);
// Releases the run's resources, cleans up and exits with the code.
[[noreturn]] void OrdinaryExit(RunState& state, int code);
// Ordinary exit with code 5 after restoring file-system redirection for a 64-bit package.
[[noreturn]] void RequirementExit(RunState& state);
// Ends at once, without the clean-up (the window was closed before the start-up completed).
[[noreturn]] void ExitWithoutCleanup(int code);

}  // namespace engine
