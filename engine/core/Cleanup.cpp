/*
 * Helpers for the end of a run: a setup temp folder is recognised by the "VITMP" marker anywhere
 * in its path, and CMD builds the quiet recursive command that removes it. The closing setup-log
 * lines record each failed deletion, a note when the removal command went to RunOnce, and whether
 * installation ended with an error.
 */
#include "engine/core/Cleanup.h"

#include "engine/core/SetupLog.h"
#include "shared/text/Text.h"

namespace engine {

bool IsSetupTempDir(std::string_view path) { return path.find("VITMP") != std::string_view::npos; }

std::string RunOnceRemoveCommand(std::string_view tempDir) {
    return "CMD.EXE /C RMDIR /S /Q \"" + std::string(tempDir) + "\"";
}

void AddClosingLogLines(SetupLog& log, const std::vector<std::string>& deleteFailures, bool installedWithError) {
    for (const std::string& path : deleteFailures) log.Add("DeleteFail", path);
    if (!deleteFailures.empty())
        log.Add("Info", "Command to delete SetupTempDir added to Registry section HKCU-RunOnce");
    // The error flag is written as "-1" for an installation with errors and "0" otherwise.
    log.Add("InstalledWithError", installedWithError ? "-1" : "0");
}

}  // namespace engine
