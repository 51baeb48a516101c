#include "shared/fs/PathRules.h"

#include <gtest/gtest.h>

namespace paths {
namespace {

// Normalising keeps the root, resolves "." and ".." without climbing above it, brings every other
// spelling of a local path (prefixes, administrative shares, trailing dots and spaces) to one, and
// refuses anything that is not an absolute Windows path.
TEST(PathRules, Normalise) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\App\\", "C:\\App"},
        {"c:/App//Sub\\", "c:\\App\\Sub"},
        {"C:\\", "C:\\"},
        {"C:\\App\\.\\x\\..\\y", "C:\\App\\y"},
        {"C:\\App\\..\\..\\..\\Windows", "C:\\Windows"},
        {"\\\\server\\share\\dir\\", "\\\\server\\share\\dir"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
        {"App\\x", ""},
        {"C:App", ""},
        {"\\App", ""},
        {"", ""},
        {"\\\\server", ""},
        {"\\\\?\\C:\\Windows", "C:\\Windows"},
        {"\\\\.\\C:\\Windows\\", "C:\\Windows"},
        {"//?/c:/Windows", "c:\\Windows"},
        {"\\??\\C:\\Windows", "C:\\Windows"},
        {"\\\\?\\C:", "C:\\"},
        {"\\\\?\\\\\\?\\C:\\Windows", ""},  // not a path Windows opens
        {"\\\\?\\UNC\\server\\share\\dir", "\\\\server\\share\\dir"},
        {"\\\\.\\PhysicalDrive0", ""},
        {"\\\\?\\Volume{1234}\\x", ""},
        {"\\\\localhost\\C$\\Windows", "C:\\Windows"},
        {"\\\\127.0.0.1\\c$", "c:\\"},
        {"\\\\?\\UNC\\localhost\\C$\\Program Files", "C:\\Program Files"},
        {"\\\\server\\C$x\\dir", "\\\\server\\C$x\\dir"},
        {"C:\\Windows.", "C:\\Windows"},
        {"C:\\Windows. . \\System32 ", "C:\\Windows\\System32"},
        {"C:\\App\\...\\x", "C:\\App\\x"},
        {"C:\\App\\.. \\x", "C:\\App\\x"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

TEST(PathRules, InsideAndSame) {
    EXPECT_TRUE(IsInsideFolder("C:\\App\\bin\\a.dll", "c:\\app"));
    EXPECT_TRUE(IsInsideFolder("C:\\App\\x", "C:\\App\\"));
    EXPECT_FALSE(IsInsideFolder("C:\\App", "C:\\App"));
    EXPECT_FALSE(IsInsideFolder("C:\\Apple\\x", "C:\\App"));  // a prefix that is not a folder boundary
    EXPECT_FALSE(IsInsideFolder("C:\\App\\..\\Windows\\x", "C:\\App"));
    EXPECT_FALSE(IsInsideFolder("x", "C:\\App"));
    EXPECT_TRUE(SamePath("C:\\APP\\", "c:\\app"));
    EXPECT_FALSE(SamePath("", ""));
}

TEST(PathRules, Depth) {
    EXPECT_EQ(PathDepth("C:\\"), 0u);
    EXPECT_EQ(PathDepth("C:\\a"), 1u);
    EXPECT_EQ(PathDepth("C:\\a\\b\\"), 2u);
    EXPECT_EQ(PathDepth("\\\\s\\share\\a\\b"), 2u);
}

// Short paths, relative paths, the machine's system folders in any spelling and every user's
// profile are protected.
TEST(PathRules, ProtectedFolders) {
    ProtectedFolders system{{"C:\\Program Files", "C:\\Users\\bob\\Documents", "C:\\Windows",
                             "C:\\Users\\bob\\Downloads", "C:\\Users\\bob\\Videos"},
                            {"C:\\Users"}};
    struct Case {
        const char* folder;
        bool protectedFolder;
    } cases[] = {
        {"C:\\", true},
        {"C:", true},
        {"D:\\x", false},
        {"relative\\dir", true},
        {"c:\\program files\\", true},
        {"C:\\Program Files\\App", false},
        {"C:\\Users\\bob\\Documents", true},
        {"C:\\Users\\bob\\Documents\\..\\Documents", true},
        {"\\\\?\\C:\\Windows", true},
        {"\\\\.\\C:\\Windows", true},
        {"C:\\Windows.", true},
        {"C:\\Windows \\", true},
        {"\\\\localhost\\C$\\Windows", true},
        {"\\\\localhost\\C$", true},
        {"\\\\.\\PhysicalDrive0", true},
        {"C:\\Users\\bob\\Downloads", true},
        {"C:\\Users\\bob\\Videos\\", true},
        {"C:\\Users\\alice", true},
        {"c:\\users\\Public.", true},
        {"C:\\Users\\alice\\App", false},
        {"C:\\Windows\\App", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsProtectedFolder(c.folder, system), c.protectedFolder) << c.folder;
}

// Short 8.3 names reach a protected folder only through the file system: the resolver gives the
// long form before the rules compare.
TEST(PathRules, ShortNamesAreResolvedBeforeComparing) {
    LongPathResolver longPath = [](const std::string& p) {
        if (p.rfind("C:\\PROGRA~1", 0) == 0) return "C:\\Program Files" + p.substr(11);
        if (p.rfind("C:\\Users\\BOB~1", 0) == 0) return "C:\\Users\\bob.smith" + p.substr(14);
        return p;
    };
    ProtectedFolders system{{"C:\\Program Files"}, {"C:\\Users"}};
    struct Case {
        const char* path;
        const char* canonical;
        bool protectedFolder;
    } cases[] = {
        {"C:\\PROGRA~1", "C:\\Program Files", true},
        {"\\\\?\\C:\\PROGRA~1\\", "C:\\Program Files", true},
        {"C:\\PROGRA~1\\Demo", "C:\\Program Files\\Demo", false},
        {"C:\\Users\\BOB~1", "C:\\Users\\bob.smith", true},
        {"relative", "", true},
    };
    for (const Case& c : cases) {
        std::string canonical = CanonicalPath(c.path, longPath);
        EXPECT_EQ(canonical, c.canonical) << c.path;
        EXPECT_EQ(IsProtectedFolder(canonical, system), c.protectedFolder) << c.path;
    }
    EXPECT_EQ(CanonicalPath("C:\\PROGRA~1", nullptr), "C:\\PROGRA~1") << "without a resolver: lexical only";
}

// The program a command line starts, as Windows splits it; only an absolute one is started by the
// uninstaller.
TEST(PathRules, ProgramOfCommandLine) {
    struct Case {
        const char* line;
        const char* program;
        bool absolute;
    } cases[] = {
        {"\"C:\\Program Files\\App\\tool.exe\" /x", "C:\\Program Files\\App\\tool.exe", true},
        {"  C:\\App\\tool.exe /x", "C:\\App\\tool.exe", true},
        {"cmd.exe /c del x", "cmd.exe", false},
        {"\"tool.exe\"", "tool.exe", false},
        {"..\\tool.exe", "..\\tool.exe", false},
        {"\"C:\\unterminated", "C:\\unterminated", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramOfCommandLine(c.line), c.program) << c.line;
        EXPECT_EQ(IsAbsolutePath(ProgramOfCommandLine(c.line)), c.absolute) << c.line;
    }
}

}  // namespace
}  // namespace paths
