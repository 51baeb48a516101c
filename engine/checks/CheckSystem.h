// What the checks before installing ask of Windows and of the person installing. The portable
// checks decide; CheckSystem_win.cpp answers with Win32 calls and message boxes owned by the wizard
// window, native tests answer with a script. A silent run never reaches the questions: the checks
// take the silent answers themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/actions/SystemQueries.h"

namespace checks {

// A program to start for a prerequisite: an existing local file, started through the shell.
struct ProgramStart {
    std::string program;
    std::string parameters;
    bool administrator = false;  // the shell verb "runas"
    bool hidden = false;         // silent runs start it without a window
    bool wait = true;            // until it ends; otherwise the caller waits its own way
};

enum class Answer { Yes, No, Cancel };

class CheckSystem {
public:
    virtual ~CheckSystem() = default;

    // Registry, files and folders (the detection rules and the conditions read through it).
    virtual actions::SystemQueries& Queries() = 0;
    // A file's version resource as "major.minor.release.build"; empty without one.
    virtual std::string FileVersion(const std::string& path) = 0;
    // Whether a request for a well-known web site's home page succeeds.
    virtual bool InternetAvailable() = 0;
    // Whether a process whose executable has this file name runs (ignoring case).
    virtual bool ProcessRunning(const std::string& fileName) = 0;
    // Waits, letting the window's messages run.
    virtual void Pause(int milliseconds) = 0;
    // A whole file's bytes; nullopt when it cannot be read.
    virtual std::optional<std::string> ReadTextFile(const std::string& path) = 0;
    // Starts the program and, unless told not to, waits for it; its exit code (0 when not waited
    // for), nullopt when it did not start.
    virtual std::optional<uint32_t> RunProgram(const ProgramStart& start) = 0;
    // Hands a web address or a document to the shell ("open"), not waiting.
    virtual void Open(const std::string& target, bool hidden) = 0;
    // Starts this setup again with administrator rights, not waiting; false when it did not start.
    virtual bool RestartElevated(const std::string& arguments) = 0;
};

class CheckUi {
public:
    virtual ~CheckUi() = default;

    // A warning box with OK.
    virtual void Warn(const std::string& text) = 0;
    // Retry and Cancel, warning icon; true for Retry.
    virtual bool AskRetryCancel(const std::string& text) = 0;
    // Yes and No, warning icon; true for Yes. noByDefault makes No the default button.
    virtual bool AskYesNo(const std::string& text, bool noByDefault) = 0;
    // Yes, No and Cancel, warning icon.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
};

}  // namespace checks
