#include "uninstaller/CommandLine.h"

#include <gtest/gtest.h>

namespace uninstall {
namespace {

TEST(UninstallerCommandLine, Switches) {
    CommandLine a = ParseCommandLine({"/s", "/R"});
    EXPECT_TRUE(a.silent);
    EXPECT_TRUE(a.beforeReinstall);
    EXPECT_TRUE(a.origin.empty());
    CommandLine b = ParseCommandLine({"/_origin=C:\\App\\Uninstall.exe", "/X", "S"});
    EXPECT_FALSE(b.silent);
    EXPECT_FALSE(b.beforeReinstall);
    EXPECT_EQ(b.origin, "C:\\App\\Uninstall.exe");
}

// The copy receives the user's switches again and the original's path.
TEST(UninstallerCommandLine, HandOverRoundTrip) {
    CommandLine line = ParseCommandLine({"/S", "/R"});
    CommandLine copy = ParseCommandLine(HandOverArguments(line, "C:\\My App\\Uninstall.exe"));
    EXPECT_TRUE(copy.silent);
    EXPECT_TRUE(copy.beforeReinstall);
    EXPECT_EQ(copy.origin, "C:\\My App\\Uninstall.exe");
}

// Quoting as CommandLineToArgvW reads it back.
TEST(UninstallerCommandLine, Quote) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/S", "/S"},
        {"", "\"\""},
        {"C:\\My App\\u.exe", "\"C:\\My App\\u.exe\""},
        {"C:\\My App\\", "\"C:\\My App\\\\\""},
        {"a\"b c", "\"a\\\"b c\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteArgument(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace uninstall
