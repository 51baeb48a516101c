/*
 * Requests a planned reboot for an application installation; if that fails, it enables the
 * shutdown privilege and tries once more.
 */
#include <windows.h>

#include "engine/core/Restart.h"

namespace engine {
namespace {

// Passed with both reboot requests, so Windows records the restart as a planned application
// installation.
constexpr DWORD kReason = SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION | SHTDN_REASON_FLAG_PLANNED;

bool EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges can report success without assigning the privilege, so GetLastError
    // must also be ERROR_SUCCESS.
    bool ok = LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
              AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) && GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return ok;
}

}  // namespace

bool RestartComputer() {
    if (ExitWindowsEx(EWX_REBOOT, kReason)) return true;
    // The privilege result is not checked; the retry alone decides what is returned.
    EnableShutdownPrivilege();
    return ExitWindowsEx(EWX_REBOOT, kReason) != FALSE;
}

}  // namespace engine
