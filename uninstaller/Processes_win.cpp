/*
 * Asks every running process whose image matches a program's file name to close by posting
 * WM_CLOSE to each of its top-level windows. It then waits, and terminates any process still
 * running when the timeout ends.
 */
#include <windows.h>

#include "shared/text/Text.h"
#include "shared/win/Process.h"
#include "shared/win/ScopedHandle.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall::win {
namespace {

// EnumWindows callback. The LPARAM carries the process id, and returning TRUE keeps the
// enumeration going over every window.
BOOL CALLBACK CloseWindowOf(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

std::string BaseName(const std::string& path) {
    // Either separator counts, and a bare file name is returned unchanged.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsProgramRunning(const std::string& fileName) { return !sys::ProcessesNamed(BaseName(fileName)).empty(); }

void CloseProgramsNamed(const std::string& fileName, DWORD timeoutMs) {
    for (uint32_t id : sys::ProcessesNamed(BaseName(fileName))) {
        // SYNCHRONIZE allows the waits below, and PROCESS_TERMINATE allows the forced end.
        sys::Handle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
        if (!process) continue;  // gone already, or not ours to end
        EnumWindows(CloseWindowOf, static_cast<LPARAM>(id));
        if (WaitForSingleObject(process.Get(), timeoutMs) == WAIT_TIMEOUT) {
            TerminateProcess(process.Get(), 1);
            // Waits up to 5 seconds for the terminated process to exit; the result is not checked.
            WaitForSingleObject(process.Get(), 5000);
        }
    }
}

}  // namespace uninstall::win
