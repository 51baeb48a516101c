// Running the shipped 32-bit programs in the tier's own 64-bit Wine prefix and looking at what they
// did from outside. The prefix keeps one persistent wineserver for the whole test program (started
// before the first test, stopped after the last), so "wineserver -w" cannot tell when a program's
// helpers have ended: WaitForPrograms watches the prefix's processes instead.
#pragma once

#include <string>
#include <vector>

#include "tests/support/Wine.h"

namespace wow64 {

using testing_support::RunResult;

// One program start through 32-bit Wine takes minutes where it is emulated; the bound is far above.
constexpr int kStartSeconds = 900;

// Linux paths of folders in the prefix.
std::string ProgramFiles86();  // C:\Program Files (x86)
std::string ProgramFiles64();  // C:\Program Files
std::string System64();        // C:\windows\system32, the real 64-bit system folder
std::string SysWow64();        // C:\windows\syswow64, where a 32-bit process's system32 leads

// Runs a Windows program with the bound above, then waits until every program it started has ended.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args);
// Windows programs of the prefix still running, other than Wine's own services; empty when all
// ended within the time.
std::vector<std::string> WaitForPrograms(int timeoutSeconds = kStartSeconds);

// "reg" through the 64-bit Wine loader, so it is never emulated; view is 32 or 64.
RunResult Reg(std::vector<std::string> args, int view);
bool KeyExists(const std::string& key, int view);
// Creates key in the view with a value "View" naming that view, so the two twins differ.
RunResult AddViewMarker(const std::string& key, int view);

// What happened, for a failure message: the exit code, the program's output, the setup log
// "VISETUPLOG.TXT" of a run with /L, the files below folder and the programs still running.
std::string Report(const RunResult& result, const std::string& folder);
// The setup log of the last run with /L; RemoveSetupLog clears it before a run.
std::string SetupLog();
void RemoveSetupLog();

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);

}  // namespace wow64
