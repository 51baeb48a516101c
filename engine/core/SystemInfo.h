// What the engine knows about the Windows it runs on, read once at start-up.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct SystemInfo {
    std::string windowsName = "Windows Unknow";  // spelled so: the requirement keys compare to it
    std::string windowsVersion;                  // "major.minor"
    int major = 0;
    int minor = 0;
    int build = 0;
    bool server = false;
    std::string registeredOwner;
    std::string registeredOrganization;
    bool windows64 = false;      // a 32-bit process on 64-bit Windows
    bool administrator = false;  // enabled member of Administrators or Power Users
};

// The name for a version, or registryName when the table has no entry for the combination.
std::string WindowsName(int major, int minor, int build, bool server, std::string_view registryName);

// The setup log's "Windows=" value: "Windows 10 (10.0.19045) - 64-bit".
std::string WindowsLogText(const SystemInfo& info);

// Windows layer (SystemInfo_win.cpp). view64 reads the registry through the 64-bit view.
SystemInfo ReadSystemInfo(bool view64);
// An enabled member of Administrators or Power Users.
bool IsAdministrator();

}  // namespace engine
