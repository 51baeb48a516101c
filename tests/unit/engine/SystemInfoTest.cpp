// The Windows name table: version, build and server flag to the names the requirement keys use.
#include <gtest/gtest.h>

#include "engine/core/SystemInfo.h"

using namespace engine;

// The build decides between Windows 10 and 11 at 22000: 21999 gives 10, 22000 gives 11. Server
// builds split at 17623 into 2016 and 2019, and at 22000 into 2022. Both 4.10 and 3.0 give
// "Windows 98", 6.4 on a server gives "Windows 10", and major 11 is named like a late 10.0.
TEST(SystemInfo, WindowsNameTable) {
    struct Case {
        int major, minor, build;
        bool server;
        const char* name;
    } cases[] = {
        {4, 10, 1998, false, "Windows 98"},
        {3, 0, 0, true, "Windows 98"},
        {5, 0, 2195, false, "Windows 2000"},
        {5, 1, 2600, false, "Windows XP"},
        {5, 2, 3790, false, "Windows XP"},  // XP x64
        {5, 2, 3790, true, "Windows Server 2003"},
        {6, 0, 6002, false, "Windows Vista"},
        {6, 0, 6002, true, "Windows Server 2008"},
        {6, 1, 7601, false, "Windows 7"},
        {6, 1, 7601, true, "Windows Server 2008 R2"},
        {6, 2, 9200, false, "Windows 8"},
        {6, 2, 9200, true, "Windows Server 2012"},
        {6, 3, 9600, false, "Windows 8.1"},
        {6, 3, 9600, true, "Windows Server 2012 R2"},
        {6, 4, 9841, true, "Windows 10"},
        {10, 0, 19045, false, "Windows 10"},
        {10, 0, 21999, false, "Windows 10"},
        {10, 0, 22000, false, "Windows 11"},
        {10, 0, 26100, false, "Windows 11"},
        {10, 0, 14393, true, "Windows Server 2016"},
        {10, 0, 17622, true, "Windows Server 2016"},
        {10, 0, 17623, true, "Windows Server 2019"},
        {10, 0, 17763, true, "Windows Server 2019"},
        {10, 0, 20348, true, "Windows Server 2019"},  // below 22000
        {10, 0, 22000, true, "Windows Server 2022"},
        {11, 0, 1, false, "Windows 11"},
        {11, 0, 1, true, "Windows Server 2022"},
    };
    // "Registry Name" is the fallback, and no row gets it back, so each listed version is named
    // from the table.
    for (const Case& c : cases)
        EXPECT_EQ(WindowsName(c.major, c.minor, c.build, c.server, "Registry Name"), c.name)
            << c.major << "." << c.minor << "." << c.build << (c.server ? " server" : "");
}

// Versions outside the table, even 0.0.0, return the name they were given, character for
// character.
TEST(SystemInfo, UnlistedVersionsKeepTheRegistryName) {
    EXPECT_EQ(WindowsName(12, 0, 30000, false, "Windows Future"), "Windows Future");
    EXPECT_EQ(WindowsName(5, 3, 0, false, "Odd"), "Odd");
    EXPECT_EQ(WindowsName(6, 10, 0, false, "Odd"), "Odd");
    EXPECT_EQ(WindowsName(0, 0, 0, false, "Windows Unknow"), "Windows Unknow");
}

// The log text is the name, then major.minor.build in parentheses, then the bitness from
// windows64. Minor keeps its default 0, which gives "10.0.19045".
TEST(SystemInfo, LogText) {
    SystemInfo info;
    info.windowsName = "Windows 10";
    info.major = 10;
    info.build = 19045;
    info.windows64 = true;
    EXPECT_EQ(WindowsLogText(info), "Windows 10 (10.0.19045) - 64-bit");
    info.windows64 = false;
    EXPECT_EQ(WindowsLogText(info), "Windows 10 (10.0.19045) - 32-bit");
}
