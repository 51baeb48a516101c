/*
 * Reads the facts of the running Windows. The CurrentVersion registry key gives the product name,
 * the server flag, the owner and the organization. A successful version query then replaces the
 * version text and settles the name through WindowsName.
 */
#include <windows.h>

#include "engine/core/SystemInfo.h"
#include "shared/text/Text.h"
#include "shared/win/Privileges.h"
#include "shared/win/Registry.h"

namespace engine {
namespace {

// The true version: RtlGetVersion is not subject to the compatibility shims; GetVersionExW is the
// fallback and reports the truth too because the manifest names every Windows up to 10.
bool QueryVersion(int& major, int& minor, int& build) {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    // RtlGetVersion returns an NTSTATUS where 0 means success, while GetVersionExW returns nonzero
    // on success. GetVersionExW is used only when ntdll or its export cannot be found.
    bool ok = rtlGetVersion ? rtlGetVersion(&info) == 0 : GetVersionExW(&info) != FALSE;
    if (!ok) return false;
    major = static_cast<int>(info.dwMajorVersion);
    minor = static_cast<int>(info.dwMinorVersion);
    // Only the low 16 bits of the build number are kept.
    build = static_cast<int>(info.dwBuildNumber & 0xFFFF);
    return true;
}

}  // namespace

SystemInfo ReadSystemInfo(bool view64) {
    SystemInfo info;
    const reg::View view = view64 ? reg::View::Bit64 : reg::View::Default;
    // When the key cannot be opened, the defaults stand: "Windows Unknow", no server, and empty
    // owner and organization.
    if (auto key = reg::Key::Open(reg::Root::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", view)) {
        const auto value = [&](std::string_view name) { return key->ReadString(name).value_or(""); };
        // An installation type of "Server" in any case, or "Server" inside the product name, marks
        // a server. Once set, the flag is never cleared.
        if (text::EqualsNoCase(value("InstallationType"), "Server")) info.server = true;
        if (key->HasValue("ProductName")) {
            info.windowsName = value("ProductName");
            if (info.windowsName.find("Server") != std::string::npos) info.server = true;
        }
        info.windowsVersion = value("CurrentVersion");
        info.registeredOwner = value("RegisteredOwner");
        info.registeredOrganization = value("RegisteredOrganization");
    }
    if (QueryVersion(info.major, info.minor, info.build)) {
        // The queried numbers override the registry's CurrentVersion text. The registry's product
        // name is kept only as WindowsName's fallback.
        info.windowsVersion = std::to_string(info.major) + "." + std::to_string(info.minor);
        info.windowsName = WindowsName(info.major, info.minor, info.build, info.server, info.windowsName);
    }
    return info;
}

bool IsAdministrator() { return sys::IsMember(sys::Group::Administrators) || sys::IsMember(sys::Group::PowerUsers); }

}  // namespace engine
