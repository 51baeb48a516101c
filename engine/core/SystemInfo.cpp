/*
 * Works out the display name of a Windows version and formats the setup log's line for it. Both
 * are pure functions over values that ReadSystemInfo fills in.
 */
#include "engine/core/SystemInfo.h"

namespace engine {

// A table keyed on major and minor, where the server flag picks the workstation or server name of
// a pair. Any combination the table lacks, such as 5.3 or major 7, falls through to registryName.
std::string WindowsName(int major, int minor, int build, bool server, std::string_view registryName) {
    auto pick = [server](const char* workstation, const char* serverName) {
        return std::string(server ? serverName : workstation);
    };
    switch (major) {
        case 3:
        case 4: return "Windows 98";
        case 5:
            if (minor == 0) return "Windows 2000";
            if (minor == 1) return "Windows XP";
            if (minor == 2) return pick("Windows XP", "Windows Server 2003");
            break;
        case 6:
            if (minor == 0) return pick("Windows Vista", "Windows Server 2008");
            if (minor == 1) return pick("Windows 7", "Windows Server 2008 R2");
            if (minor == 2) return pick("Windows 8", "Windows Server 2012");
            if (minor == 3) return pick("Windows 8.1", "Windows Server 2012 R2");
            if (minor >= 4 && minor <= 9) return "Windows 10";
            break;
        case 10:
            // Major 10 is split by build. Build 22631 gives Windows 11 or Server 2022. A server at
            // 17763 is past 17622 and gives Server 2019, while one at 14393 gives Server 2016.
            if (build >= 22000) return pick("Windows 11", "Windows Server 2022");
            if (!server) return "Windows 10";
            return build <= 17622 ? "Windows Server 2016" : "Windows Server 2019";
        case 11: return pick("Windows 11", "Windows Server 2022");
        default: break;
    }
    return std::string(registryName);
}

// For example, "Windows 11", 10.0.22631 and windows64 true give "Windows 11 (10.0.22631) -
// 64-bit".
std::string WindowsLogText(const SystemInfo& info) {
    return info.windowsName + " (" + std::to_string(info.major) + "." + std::to_string(info.minor) + "." +
           std::to_string(info.build) + ")" + (info.windows64 ? " - 64-bit" : " - 32-bit");
}

}  // namespace engine
