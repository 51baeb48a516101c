// Starting other programs, and the running program's own path. UTF-8 in, UTF-16 at the Windows
// call (Process_win.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// The verbs of the shell: the file type's default action, "open", or "runas" (start the program
// with administrator rights; Windows asks the user).
enum class Verb { Default, Open, RunAs };

constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

struct Launch {
    std::string file;        // full path of a program, or a document, folder or web address
    std::string parameters;  // the program's command line after its name
    std::string folder;      // working folder; empty: this process's current folder
    int show = kShowNormal;  // an SW_ value for the program's first window
    Verb verb = Verb::Default;
    bool wait = false;  // until the program ends
    // A console program run hidden that must never wait for an answer: started directly (not
    // through the shell, no "runas") without a console window, its standard input, output and
    // error on the NUL device, so a question it asks (a password, an overwrite) meets the end of
    // input and ends it instead of waiting for ever for an answer nobody can give.
    bool noInput = false;
    // While waiting, called about every 100 ms so that the caller's windows stay responsive.
    // Without it the wait blocks.
    std::function<void()> pumpMessages;
};

// Starts through the shell (ShellExecuteEx, no error dialog of its own). nullopt when nothing was
// started; otherwise the program's exit code when it was waited for, else 0. A document opened by
// an already running program gives 0 at once.
std::optional<uint32_t> StartProgram(const Launch& launch);

// Runs a whole command line (program name and arguments in one text, as CreateProcess takes it)
// and, with wait, blocks until it ends. nullopt when it could not be started; else as StartProgram.
std::optional<uint32_t> RunCommandLine(const std::string& commandLine, bool wait);

// The ids of the running processes, other than this one, whose executable file name equals
// fileName (ignoring case).
std::vector<uint32_t> ProcessesNamed(const std::string& fileName);

// The full path of the running program's file, however long.
std::string ProgramPath();

// The arguments after the program's name, split as Windows splits them (CommandLineToArgvW), in UTF-8.
std::vector<std::string> CommandLineArguments();

}  // namespace sys
