#include <windows.h>

#include "engine/core/SystemInfo.h"
#include "shared/text/Text.h"

namespace engine {
namespace {

std::string RegistryText(HKEY key, const wchar_t* name) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0 || size > 64 * 1024) return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &size) != ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), value.size()));
    return text::WideToUtf8(value);
}

bool HasRegistryValue(HKEY key, const wchar_t* name) {
    return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// The true version: RtlGetVersion is not subject to the compatibility shims; GetVersionExW is the
// fallback and reports the truth too because the manifest names every Windows up to 10.
bool QueryVersion(int& major, int& minor, int& build) {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))) : nullptr;
    bool ok = rtlGetVersion ? rtlGetVersion(&info) == 0 : GetVersionExW(&info) != FALSE;
    if (!ok) return false;
    major = static_cast<int>(info.dwMajorVersion);
    minor = static_cast<int>(info.dwMinorVersion);
    build = static_cast<int>(info.dwBuildNumber & 0xFFFF);
    return true;
}

}  // namespace

SystemInfo ReadSystemInfo(bool view64) {
    SystemInfo info;
    HKEY key = nullptr;
    REGSAM access = KEY_READ | (view64 ? KEY_WOW64_64KEY : 0);
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, access, &key) ==
        ERROR_SUCCESS) {
        if (text::EqualsNoCase(RegistryText(key, L"InstallationType"), "Server")) info.server = true;
        if (HasRegistryValue(key, L"ProductName")) {
            info.windowsName = RegistryText(key, L"ProductName");
            if (info.windowsName.find("Server") != std::string::npos) info.server = true;
        }
        info.windowsVersion = RegistryText(key, L"CurrentVersion");
        info.registeredOwner = RegistryText(key, L"RegisteredOwner");
        info.registeredOrganization = RegistryText(key, L"RegisteredOrganization");
        RegCloseKey(key);
    }
    if (QueryVersion(info.major, info.minor, info.build)) {
        info.windowsVersion = std::to_string(info.major) + "." + std::to_string(info.minor);
        info.windowsName = WindowsName(info.major, info.minor, info.build, info.server, info.windowsName);
    }
    return info;
}

bool IsWindows64() {
#ifdef _WIN64
    // A 64-bit build (the one the tests run under Wine) is itself proof of 64-bit Windows.
    return true;
#else
    // Looked up at run time: Windows XP before SP2 has no IsWow64Process.
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, BOOL*);
    auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
#endif
}

bool IsAdministrator() {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    const DWORD groups[] = {DOMAIN_ALIAS_RID_ADMINS, DOMAIN_ALIAS_RID_POWER_USERS};

    using CheckTokenMembershipFn = BOOL(WINAPI*)(HANDLE, PSID, BOOL*);
    auto checkMembership = reinterpret_cast<CheckTokenMembershipFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "CheckTokenMembership")));

    // Token groups for the fallback: a group counts when it is enabled and not deny-only.
    std::string groupBuffer;
    if (!checkMembership) {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
        DWORD size = 0;
        GetTokenInformation(token, TokenGroups, nullptr, 0, &size);
        groupBuffer.resize(size);
        bool ok = size && GetTokenInformation(token, TokenGroups, &groupBuffer[0], size, &size);
        CloseHandle(token);
        if (!ok) return false;
    }

    for (DWORD rid : groups) {
        PSID sid = nullptr;
        if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, rid, 0, 0, 0, 0, 0, 0, &sid))
            continue;
        bool member = false;
        if (checkMembership) {
            BOOL isMember = FALSE;
            member = checkMembership(nullptr, sid, &isMember) && isMember;
        } else {
            auto* list = reinterpret_cast<TOKEN_GROUPS*>(&groupBuffer[0]);
            for (DWORD i = 0; i < list->GroupCount && !member; ++i) {
                DWORD attributes = list->Groups[i].Attributes;
                member = EqualSid(list->Groups[i].Sid, sid) && (attributes & SE_GROUP_ENABLED) &&
                         !(attributes & SE_GROUP_USE_FOR_DENY_ONLY);
            }
        }
        FreeSid(sid);
        if (member) return true;
    }
    return false;
}

}  // namespace engine
