#include "uninstaller/HandOver.h"

#include <windows.h>

#include "shared/text/Text.h"
#include "shared/win/PrivateFolder.h"
#include "shared/win/Process.h"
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

}  // namespace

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
    for (const std::string& a : HandOverArguments(line, self))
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

void RemoveOrigin(const std::string& origin) {
    std::wstring program = text::Utf8ToWide(origin);
    // The original ends right after starting us; until it has, Windows refuses to delete its file.
    for (int i = 0; i < 100; ++i) {
        if (DeleteFileW(program.c_str())) break;
        DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) break;
        Sleep(100);
    }
    DeleteFileW(text::Utf8ToWide(logformat::LogNameFor(origin)).c_str());
}

void ScheduleOwnRemoval(const std::string& self) {
    // Needs administrator rights; otherwise the copy stays in the temporary folder, which is the
    // system's to clean.
    MoveFileExW(text::Utf8ToWide(self).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(text::Utf8ToWide(Folder(self)).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace uninstall
