#include "shared/win/Privileges.h"

#include <windows.h>

#include "shared/win/ScopedHandle.h"

namespace sys {
namespace {

constexpr DWORD kRestartReason =
    SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION | SHTDN_REASON_FLAG_PLANNED;

DWORD GroupRid(Group group) {
    return group == Group::Administrators ? DOMAIN_ALIAS_RID_ADMINS : DOMAIN_ALIAS_RID_POWER_USERS;
}

bool EnableShutdownPrivilege() {
    Handle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive())) return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges succeeds without granting a privilege the token lacks; the last error
    // tells.
    return LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
           AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr) &&
           GetLastError() == ERROR_SUCCESS;
}

}  // namespace

bool IsMember(Group group) {
    // Looked up at run time like every function newer than the oldest supported Windows needs.
    using CheckTokenMembershipFn = BOOL(WINAPI*)(HANDLE, PSID, BOOL*);
    static const auto checkMembership = reinterpret_cast<CheckTokenMembershipFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "CheckTokenMembership")));
    if (!checkMembership) return false;
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, GroupRid(group), 0, 0, 0, 0, 0, 0,
                                  &sid))
        return false;
    BOOL member = FALSE;
    // No token: the thread's impersonation token or else the process token; only enabled groups count.
    const bool ok = checkMembership(nullptr, sid, &member) != FALSE;
    FreeSid(sid);
    return ok && member;
}

bool RestartWindows() {
    if (ExitWindowsEx(EWX_REBOOT, kRestartReason)) return true;
    EnableShutdownPrivilege();
    return ExitWindowsEx(EWX_REBOOT, kRestartReason) != FALSE;
}

}  // namespace sys
