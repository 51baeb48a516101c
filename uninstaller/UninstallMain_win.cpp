// Uninstall.exe: reads the uninstall log beside itself and reverses the installation it records.
// Exit codes: 0 removed, 1 removed with leftovers, 2 no readable log, 3 declined, 4 cancelled while
// closing the program, 5 the log could have been changed by users without administrator rights.
#include <windows.h>

#include <shellapi.h>

#include "shared/fs/FileIo.h"
#include "shared/fs/PathRules.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"
#include "shared/win/AccessList.h"
#include "shared/win/DllSearch.h"
#include "shared/win/Privileges.h"
#include "shared/win/Process.h"
#include "shared/win/Wow64.h"
#include "uninstaller/CommandLine.h"
#include "uninstaller/Executor.h"
#include "uninstaller/HandOver.h"
#include "uninstaller/Messages.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/UninstallLog.h"
#include "uninstaller/WinRemoval_win.h"

namespace {

using namespace uninstall;

constexpr char kUntrustedLog[] =
    "The uninstall information can be changed by users without administrator rights:\r\n%s\r\n\r\n"
    "It is not used with administrator rights. Restore the permissions of its folder, or remove the "
    "program without administrator rights.";

int Ask(const LogContents& log, Message m, UINT buttons) {
    return MessageBoxW(nullptr, text::Utf8ToWide(MessageText(log, m)).c_str(),
                       text::Utf8ToWide(MessageText(log, Message::Title)).c_str(), buttons | MB_SETFOREGROUND);
}

// The settings command is the author's own command line (expanded at installation): a program file
// on its own is started, anything else runs as a command line. Only a program named by its full
// path is started: a bare name would be searched for in the current folder and beside this program.
void RunSettingsCommand(const std::string& command) {
    if (!paths::IsAbsolutePath(paths::ProgramOfCommandLine(command)) && !paths::IsAbsolutePath(command)) return;
    if (GetFileAttributesW(text::Utf8ToWide(command).c_str()) == INVALID_FILE_ATTRIBUTES) {
        sys::RunCommandLine(command, true);
        return;
    }
    sys::Launch launch;
    launch.file = command;
    launch.wait = true;
    sys::StartProgram(launch);
}

// Only a web address is opened: the shell would run any program named here.
bool IsWebAddress(const std::string& url) {
    return text::StartsWithNoCase(url, "http://") || text::StartsWithNoCase(url, "https://");
}

void Offer(const LogContents& log, bool restartNeeded) {
    const GeneralSettings& g = log.general;
    if (!g.settingsCommand.empty() && Ask(log, Message::RemoveSettings, MB_YESNO | MB_ICONQUESTION) == IDYES)
        RunSettingsCommand(g.settingsCommand);
    if (IsWebAddress(g.feedbackUrl) && Ask(log, Message::Feedback, MB_YESNO | MB_ICONQUESTION) == IDYES)
        sys::StartProgram({.file = g.feedbackUrl, .verb = sys::Verb::Open});
    if ((g.restart || restartNeeded) && Ask(log, Message::Restart, MB_YESNO | MB_ICONQUESTION) == IDYES)
        sys::RestartWindows();
}

int Remove(const LogContents& log, const std::vector<Step>& plan, const CommandLine& line, bool silent) {
    const GeneralSettings& g = log.general;
    ExecutionContext context;
    context.x64 = g.x64;
    context.currentUser = g.currentUser;
    context.silent = silent;
    context.regAsmExe = g.regAsmExe;
    for (const Step& step : plan) {
        if (step.action == Action::CloseProgram && !silent && win::IsProgramRunning(step.path) &&
            Ask(log, Message::Closing, MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return 4;
        CarryOut(step, context);
    }
    FinishExecution(context);
    if (silent) return context.leftovers.empty() ? 0 : 1;
    if (context.leftovers.empty()) {
        Ask(log, Message::Done, MB_OK | MB_ICONINFORMATION);
    } else {
        std::string list = MessageText(log, Message::Leftovers);
        for (const std::string& item : context.leftovers) list += "\r\n" + item;
        MessageBoxW(nullptr, text::Utf8ToWide(list).c_str(), text::Utf8ToWide(MessageText(log, Message::Title)).c_str(),
                    MB_OK | MB_ICONWARNING);
    }
    if (!line.beforeReinstall) Offer(log, context.restartNeeded);
    return context.leftovers.empty() ? 0 : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    security::RestrictDllSearch();
    CommandLine line = ParseCommandLine(sys::CommandLineArguments());
    std::string self = sys::ProgramPath();
    std::string owner = line.origin.empty() ? self : line.origin;
    std::string logPath = logformat::LogNameFor(owner);
    auto doc = ini::IniDocument::Load(logPath);
    if (!doc) {
        if (!line.silent) {
            std::string m = text::ReplaceAll(DefaultMessageText(Message::NoLog), "%s", logPath);
            MessageBoxW(nullptr, text::Utf8ToWide(m).c_str(), L"Uninstall", MB_OK | MB_ICONERROR);
        }
        return 2;
    }
    // With administrator rights the log decides what is deleted and which programs run: it is used
    // only when nobody without those rights could have written it or replaced it in its folder.
    if (sys::IsMember(sys::Group::Administrators) &&
        (sys::OthersMayChange(logPath, false) || sys::OthersMayChange(paths::FolderOf(logPath), true))) {
        if (!line.silent) {
            std::string m = text::ReplaceAll(kUntrustedLog, "%s", logPath);
            MessageBoxW(nullptr, text::Utf8ToWide(m).c_str(), L"Uninstall", MB_OK | MB_ICONERROR);
        }
        return 5;
    }
    LogContents log = ReadLog(*doc);
    bool silent = line.silent || log.general.silentMode;
    // For the rest of the run: the log names the 64-bit system folders as they are.
    std::optional<sys::RedirectionOff> redirection;
    if (log.general.x64) redirection.emplace();
    PlanOptions options;
    options.beforeReinstall = line.beforeReinstall;
    options.protectedFolders = SystemFolders();
    // Only a path with a "~" can hold a short (8.3) name. Asking the file system for the long form
    // walks every folder of the path, which for thousands of recorded files took longer than
    // deleting them.
    options.longPath = [](const std::string& path) {
        return path.find('~') == std::string::npos ? path : fs::LongPathName(path);
    };
    std::vector<Step> plan = BuildRemovalPlan(log, options);
    bool mustHandOver = MustHandOver(owner, plan);

    if (line.origin.empty()) {
        if (!silent && Ask(log, Message::Confirm, MB_YESNO | MB_ICONQUESTION) != IDYES) return 3;
        bool elevate = log.general.admin && !sys::IsMember(sys::Group::Administrators);
        if (mustHandOver && HandOver(self, line, elevate)) return 0;
        // Without a copy the removal runs here; this program and its log then stay behind.
    } else if (mustHandOver) {
        // Only an origin that the plan removes anyway is deleted: the switch cannot name other files.
        RemoveOrigin(line.origin, line.originProcess);
    }
    int code = Remove(log, plan, line, silent);
    if (!line.origin.empty()) ScheduleOwnRemoval(self);
    return code;
}
