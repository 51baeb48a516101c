// How a run ends. Every part that can end the run returns a RunEnd, which travels back to
// wWinMain, the only place that ends the process: it runs the clean-up once (removing the setup
// temporary folder and writing or deleting the setup log) and returns the exit code.
#pragma once

#include <string>

namespace engine {

struct RunState;
class StartupSystem;

// Exit codes of the engine (docs/exit-codes.md).
namespace exitcode {
inline constexpr int kSuccess = 0;
inline constexpr int kCorrupted = 1;  // no trailer, start-up incomplete, aborted
inline constexpr int kBadBitmap = 2;
inline constexpr int kTempFolder = 3;  // the setup temporary folder or "visetup.zip" cannot be written
inline constexpr int kNoLanguage = 4;
inline constexpr int kRequirement = 5;
inline constexpr int kExtractFailed = 6;
inline constexpr int kDeclined = 11;
inline constexpr int kNothingToUpdate = 12;
inline constexpr int kRolledBack = 99;
inline constexpr int kAccessDenied = 100;
}  // namespace exitcode

struct RunEnd {
    int exitCode = exitcode::kSuccess;
    // False only when the clean-up must not run: the window was closed before the start-up
    // completed, or an elevated copy of the setup took over the run.
    bool cleanup = true;
    bool restartWindows = false;  // chosen on the Finish page; done after the clean-up
};

// The fixed English text of a fatal error.
std::string FatalErrorText(int code);

// A fatal error where it happens: shows the text (unless silent, in an error box titled with the
// program's file name), logs "FATAL ERROR=<code>-<text>" and returns the end with the code.
[[nodiscard]] RunEnd FatalError(RunState& state, StartupSystem& system, int code);

}  // namespace engine
