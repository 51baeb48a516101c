// The clean-up that ends every run: removes the setup temporary folder, writes or deletes the
// setup log, and schedules removal at the next logon when a file stays locked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RunState;
class SetupLog;

// Runs once per process; later calls do nothing. Windows layer (Cleanup_win.cpp).
void Cleanup(RunState& state);

// Only a folder whose path contains "VITMP" is ever cleaned.
bool IsSetupTempDir(std::string_view path);
// The RunOnce command that removes the folder at the next logon.
std::string RunOnceRemoveCommand(std::string_view tempDir);
// The closing lines: one "DeleteFail=" per file left, the RunOnce note when any, and always last
// "InstalledWithError=" with "-1" or "0".
void AddClosingLogLines(SetupLog& log, const std::vector<std::string>& deleteFailures, bool installedWithError);

}  // namespace engine
