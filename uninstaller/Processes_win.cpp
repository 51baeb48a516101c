#include <windows.h>

#include <tlhelp32.h>

#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall::win {
namespace {

std::vector<DWORD> ProcessesNamed(const std::string& fileName) {
    std::vector<DWORD> ids;
    sys::Handle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snap) return ids;
    PROCESSENTRY32W pe{};
    pe.dwSize = sizeof(pe);
    for (BOOL more = Process32FirstW(snap.Get(), &pe); more; more = Process32NextW(snap.Get(), &pe))
        if (pe.th32ProcessID != GetCurrentProcessId() && text::EqualsNoCase(text::WideToUtf8(pe.szExeFile), fileName))
            ids.push_back(pe.th32ProcessID);
    return ids;
}

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsProgramRunning(const std::string& fileName) { return !ProcessesNamed(BaseName(fileName)).empty(); }

void CloseProgramsNamed(const std::string& fileName, DWORD timeoutMs) {
    for (DWORD id : ProcessesNamed(BaseName(fileName))) {
        sys::Handle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
        if (!process) continue;  // gone already, or not ours to end
        EnumWindows(CloseWindowOf, static_cast<LPARAM>(id));
        if (WaitForSingleObject(process.Get(), timeoutMs) == WAIT_TIMEOUT) {
            TerminateProcess(process.Get(), 1);
            WaitForSingleObject(process.Get(), 5000);
        }
    }
}

}  // namespace uninstall::win
