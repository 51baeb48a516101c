#include "uninstaller/PathRules.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

// Normalising keeps the root, resolves "." and ".." without climbing above it, and refuses
// anything that is not an absolute Windows path.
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

// Short paths, relative paths and the machine's system folders (in any spelling) are protected.
TEST(PathRules, ProtectedFolders) {
    std::vector<std::string> system{"C:\\Program Files", "C:\\Users\\bob\\Documents"};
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
    };
    for (const Case& c : cases) EXPECT_EQ(IsProtectedFolder(c.folder, system), c.protectedFolder) << c.folder;
}

}  // namespace
}  // namespace uninstall
