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

// The copy receives the user's switches again, the original's path and its process (the largest
// id and creation time survive the trip).
TEST(UninstallerCommandLine, HandOverRoundTrip) {
    CommandLine line = ParseCommandLine({"/S", "/R"});
    const OriginProcess process{4294967295u, 18446744073709551615ull};
    CommandLine copy = ParseCommandLine(HandOverArguments(line, "C:\\My App\\Uninstall.exe", process));
    EXPECT_TRUE(copy.silent);
    EXPECT_TRUE(copy.beforeReinstall);
    EXPECT_EQ(copy.origin, "C:\\My App\\Uninstall.exe");
    EXPECT_EQ(copy.originProcess, process);
}

// A process switch that is not "<id>:<creation time>" in decimal passes no process: the copy then
// watches only the file.
TEST(UninstallerCommandLine, OriginProcessSwitch) {
    struct Case {
        const char* arg;
        std::optional<OriginProcess> process;
    } cases[] = {
        {"/_ORIGINPID=1234:133456789012345678", OriginProcess{1234, 133456789012345678ull}},
        {"/_originpid=0:0", OriginProcess{0, 0}},
        {"/_ORIGINPID=1234", std::nullopt},
        {"/_ORIGINPID=:5", std::nullopt},
        {"/_ORIGINPID=12a:5", std::nullopt},
        {"/_ORIGINPID=-1:5", std::nullopt},
        {"/_ORIGINPID=4294967296:5", std::nullopt},
        {"/_ORIGINPID=1:18446744073709551616", std::nullopt},
        {"/_ORIGINPID=1:2:3", std::nullopt},
    };
    for (const Case& c : cases) {
        CommandLine line = ParseCommandLine({c.arg});
        EXPECT_EQ(line.originProcess, c.process) << c.arg;
        EXPECT_TRUE(line.origin.empty()) << c.arg;
    }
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
