// The command interpreter: carries out one [Commands] record for its caller, or records it in the
// uninstall log for the uninstaller's stages. Portable; what it asks of Windows goes through
// CommandSystem (CommandSystem_win.h), so a native test can drive every form.
#pragma once

#include <optional>
#include <string>

#include "engine/actions/CommandRecord.h"
#include "engine/actions/InstallRunSystem.h"
#include "engine/actions/UninstallLog.h"

namespace engine {
struct RunState;
}

namespace actions {

class CommandSystem {
public:
    virtual ~CommandSystem() = default;

    virtual bool FileExists(const std::string& path) = 0;  // a file, not a folder
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;
    virtual bool WriteWholeFile(const std::string& path, const std::string& bytes) = 0;

    // The program runner: nullopt when the program could not be started; else its exit code
    // (0 when not waited for). A wait polls every 100 ms while window messages run.
    virtual std::optional<unsigned long> StartProgram(const ProgramStart& start) = 0;
    // Hands a document, folder or address to the shell: its default verb, or "open"; failures are
    // not reported.
    virtual void OpenWithShell(const std::string& target, WindowShow show, bool openVerb) = 0;
    virtual void PumpMessages() = 0;

    // Message boxes that stay on top, titled with the wizard window's title.
    virtual void ShowInformation(const std::string& message) = 0;
    virtual void ShowWarning(const std::string& message) = 0;
    virtual bool AskYesNo(const std::string& question) = 0;

    virtual void SetCurrentFolder(const std::string& path) = 0;
    // File-system redirection of this process on 64-bit Windows: off, or restored.
    virtual void SwitchRedirection(bool off) = 0;
    virtual void NotifyAssociationsChanged() = 0;
    virtual void ReloadWallpaper() = 0;
    virtual bool AddFont(const std::string& path) = 0;  // to the system font table
    virtual bool RemoveFont(const std::string& path) = 0;
    virtual void PostFontChange() = 0;  // WM_FONTCHANGE to all top-level windows
    // The setting change "Environment" to all top-level windows, aborting for hung ones, 5000 ms.
    virtual void BroadcastEnvironmentChange() = 0;
};

// Carries out one record for its caller; true when it ran (it fits this Windows and the caller's
// stage). For Uninstallation a record of an uninstall stage is only appended to that stage's
// section of log, and false is returned. Callers before the install run check
// state.abortRequested and state.stayOnPage after a command that ran.
bool InterpretCommand(CommandCaller caller, const CommandRecord& record, engine::RunState& state, CommandSystem& system,
                      UninstallLog* log);

// How a stage's commands before the install run ended.
enum class StageEnd { Done, Abort, StayOnPage };

// Every [Commands] record of the caller's stage (BeforeInstallation, UserInformation or
// FolderSelect), in order; stops at an abort and, on the two pages, at stay-on-page.
StageEnd RunStageCommands(CommandCaller caller, engine::RunState& state, CommandSystem& system);

// The install run's pass: each record first as AfterInstallation, then as Uninstallation.
// "HALT(" and "STOP(" only show their message here.
void RunInstallRunCommands(engine::RunState& state, CommandSystem& system, UninstallLog& log);

}  // namespace actions
