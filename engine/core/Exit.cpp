/*
 * Turns an engine exit code into its fixed English fatal-error text and reports that error: shown
 * unless silent, always logged, then returned as a RunEnd for the caller to end the run with.
 */
#include "engine/core/Exit.h"

#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSystem.h"

namespace engine {

std::string FatalErrorText(int code) {
    switch (code) {
        case exitcode::kCorrupted:
            return "The setup file is corrupted.\r\n\r\nError code: 1\r\n\r\nPlease obtain a new copy of the file.";
        case exitcode::kBadBitmap: return "Unable to load bitmap files. Invalid format.";
        case exitcode::kNoLanguage: return "Language file is not found.";
        case exitcode::kExtractFailed: return "Unable to extract files. Please try again.";
        case exitcode::kAccessDenied: return "Access denied. Please try again.";
        // Any other code, such as 5, gives the generic corrupted text ending in "Error code: 5".
        default: return "The setup file is corrupted.\r\n\r\nError code: " + std::to_string(code);
    }
}

RunEnd FatalError(RunState& state, StartupSystem& system, int code) {
    std::string message = FatalErrorText(code);
    // The box is skipped in silent runs, but the log line below is added either way.
    if (!state.silent) system.ShowFatalError(message, FileNameOf(state.programPath));
    state.log.Add("FATAL ERROR", std::to_string(code) + "-" + message);
    return RunEnd{code};
}

}  // namespace engine
