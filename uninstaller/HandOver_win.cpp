#include "uninstaller/HandOver.h"

#include <windows.h>

#include "shared/text/Text.h"
#include "shared/win/PrivateFolder.h"
#include "shared/win/Process.h"
#include "shared/win/ScopedHandle.h"
#include "uninstaller/UninstallLog.h"

namespace uninstall {
namespace {

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Folder(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::optional<uint64_t> CreationTime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
    return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The original's process, or nothing when it has ended: an id that now belongs to a process
// created at another time is someone else's (ids of ended processes are given out again).
sys::Handle OpenOrigin(const OriginProcess& origin) {
    sys::Handle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, origin.id));
    // Windows XP knows only the full query right.
    if (!process) process.Reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, origin.id));
    if (!process || CreationTime(process.Get()) != origin.created) return {};
    return process;
}

// Deletes the file, trying again until the time is up; true when it is gone.
bool DeleteWithin(const std::wstring& path, unsigned milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        if (DeleteFileW(path.c_str())) return true;
        DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return true;
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(100);
    }
}

bool DeleteOrSchedule(const std::wstring& path, unsigned milliseconds) {
    if (DeleteWithin(path, milliseconds)) return true;
    MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return false;
}

}  // namespace

OriginProcess ThisProcess() {
    return {static_cast<uint32_t>(GetCurrentProcessId()), CreationTime(GetCurrentProcess()).value_or(0)};
}

bool HandOver(const std::string& self, const CommandLine& line, bool elevate) {
    // A new folder with a random name that only this user, SYSTEM and Administrators may change:
    // two uninstallers starting at once never share one, and nothing planted there beforehand or
    // afterwards is ever run. It stays held until this process ends, after the copy has started.
    static std::optional<sys::PrivateFolder> held;
    held = sys::PrivateFolder::Create(sys::PrivateTempRoot(), "VIUninst");
    if (!held) return false;
    std::wstring folder = text::Utf8ToWide(held->Path());
    // Same file name as the original: whoever started us waits for every process of that name, and
    // the copy starts before the original ends, so that wait never sees a gap.
    std::wstring copy = folder + L"\\" + text::Utf8ToWide(BaseName(self));
    if (!CopyFileW(text::Utf8ToWide(self).c_str(), copy.c_str(), TRUE)) {
        held->Remove();
        return false;
    }
    std::string arguments;
    for (const std::string& a : HandOverArguments(line, self, ThisProcess()))
        arguments += (arguments.empty() ? "" : " ") + QuoteArgument(a);
    sys::Launch launch;
    launch.file = text::WideToUtf8(copy);
    launch.parameters = arguments;
    launch.folder = text::WideToUtf8(folder);  // not the installation folder, which is about to go
    launch.verb = elevate ? sys::Verb::RunAs : sys::Verb::Default;
    if (sys::StartProgram(launch)) return true;
    DeleteFileW(copy.c_str());
    held->Remove();
    return false;
}

// The original ends right after starting us, but on a loaded machine that can take long; until it
// has, Windows refuses to delete its file. Retrying the deletion for a fixed time lost that race
// (the original, its log and its folder stayed): the wait is on the process itself, bounded only
// against a process that never ends.
bool RemoveOrigin(const std::string& origin, const std::optional<OriginProcess>& process, const OriginWait& limits) {
    std::wstring program = text::Utf8ToWide(origin);
    std::wstring log = text::Utf8ToWide(logformat::LogNameFor(origin));
    unsigned fileWait = limits.fileReleaseMs;
    if (!process) {
        fileWait = limits.processEndMs;  // a caller that passed no process: only the file tells
    } else if (sys::Handle running = OpenOrigin(*process);
               running && WaitForSingleObject(running.Get(), limits.processEndMs) != WAIT_OBJECT_0) {
        // It did not end in time: its files go at the next restart.
        MoveFileExW(program.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        DeleteOrSchedule(log, 0);
        return false;
    }
    bool programGone = DeleteOrSchedule(program, fileWait);
    return DeleteOrSchedule(log, 0) && programGone;
}

void ScheduleOwnRemoval(const std::string& self) {
    // Needs administrator rights; otherwise the copy stays in the temporary folder, which is the
    // system's to clean.
    MoveFileExW(text::Utf8ToWide(self).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(text::Utf8ToWide(Folder(self)).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace uninstall
