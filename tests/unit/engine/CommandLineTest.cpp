// The engine's command line: whole-argument switches, values from the next argument, the extra
// value from the file name, and the arguments handed to the elevated copy.
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

using namespace engine;

TEST(CommandLine, SplitsTheWayWindowsProgramsReceiveArguments) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"setup.exe", {"setup.exe"}},
        {"\"C:\\My Apps\\setup.exe\" /S /D \"C:\\Program Files\\X\"",
         {"C:\\My Apps\\setup.exe", "/S", "/D", "C:\\Program Files\\X"}},
        {"  setup.exe   /L\t/S  ", {"setup.exe", "/L", "/S"}},
        {"s.exe /U \"John Doe\" /X", {"s.exe", "/U", "John Doe", "/X"}},
        {"s.exe a\\\\\"b c\"", {"s.exe", "a\\b c"}},  // 2n backslashes before a quote
        {"s.exe a\\\"b", {"s.exe", "a\"b"}},          // 2n+1 backslashes: literal quote
        {"s.exe C:\\dir\\", {"s.exe", "C:\\dir\\"}},  // backslashes elsewhere stay
        {"s.exe \"\"", {"s.exe", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLine, SwitchesAreWholeArgumentsIgnoringCase) {
    CommandLine cl({"/s", "/Dfc", "/x", "abc", "/SILENT", "/u"});
    EXPECT_EQ(cl.Find(switches::kSilent), 1u);
    EXPECT_TRUE(cl.Has(switches::kFixedDestination));
    EXPECT_FALSE(cl.Has(switches::kDestination));  // "/DFC" is not "/D"
    EXPECT_FALSE(cl.Has(switches::kLog));
    EXPECT_EQ(cl.Value(switches::kExtraValue), "abc");
    EXPECT_EQ(cl.Value(switches::kStartingUser), "");  // last argument: empty value
    EXPECT_EQ(cl.Value(switches::kLog), "");           // absent
}

TEST(CommandLine, FirstOccurrenceGivesTheValue) {
    CommandLine cl = CommandLine::FromRaw("setup.exe /D \"C:\\One\" /d C:\\Two");
    EXPECT_EQ(cl.Find(switches::kDestination), 1u);
    EXPECT_EQ(cl.Value(switches::kDestination), "C:\\One");
}

// "/D=folder" is "/D" and the folder: unquoted it is the last argument and takes the rest of the
// line with its blanks; quoted it may stand anywhere.
TEST(CommandLine, DestinationWithEqualsSign) {
    struct Case {
        const char* line;
        const char* folder;
        bool silent;
    } cases[] = {
        {"setup.exe /S /D=C:\\Program Files\\My App", "C:\\Program Files\\My App", true},
        {"setup.exe /S /d=C:\\App  ", "C:\\App", true},
        {"setup.exe \"/D=C:\\My App\" /S", "C:\\My App", true},
        {"setup.exe /D=\"C:\\My App\" /S", "C:\\My App", true},
        {"\"C:\\x /D=y\\setup.exe\" /S", "", true},  // inside the quoted program path
        {"setup.exe /S /D=", "", true},              // nothing after "=": no folder
        {"setup.exe /DFC /S", "", true},
        {"setup.exe /X /D=C:\\A /S", "C:\\A /S", false},  // unquoted, it runs to the end
    };
    for (const Case& c : cases) {
        CommandLine cl = CommandLine::FromRaw(c.line);
        EXPECT_EQ(cl.Value(switches::kDestination), c.folder) << c.line;
        EXPECT_EQ(cl.Has(switches::kSilent), c.silent) << c.line;
    }
}

TEST(CommandLine, ExtraValueFromFileName) {
    struct Case {
        const char* name;
        const char* extra;
    } cases[] = {
        {"setup.exe", ""},
        {"setup_x.exe", "x"},
        {"setup_ABC123 (2).exe", "ABC123"},
        {"Setup_abc.EXE", "abc"},
        {"my_setup_v2.exe", "setup_v2"},  // only up to the first "_"
        {"setup_.exe", ""},
        {"setup_key", "key"},  // no ".exe": the rest is kept
        {"setup_a.exe.exe", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtraValueFromFileName(c.name), c.extra) << c.name;
}

TEST(CommandLine, RelaunchArgumentsKeepEverythingAndAddTheQuotedUser) {
    struct Case {
        const char* line;
        const char* program;
        const char* user;
        const char* expected;
    } cases[] = {
        {"\"C:\\Down loads\\setup_ADMIN.exe\" /S /L", "C:\\Down loads\\setup_ADMIN.exe", "John Doe",
         "/S /L /U \"John Doe\""},
        {"\"c:\\down loads\\SETUP_admin.exe\"", "C:\\Down loads\\setup_ADMIN.exe", "jd", "/U \"jd\""},
        {"C:\\x\\setup.exe /RUNAS /D \"C:\\A B\"", "C:\\x\\setup.exe", "u", "/RUNAS /D \"C:\\A B\" /U \"u\""},
        {"setup.exe /RUNAS", "C:\\x\\setup.exe", "u", "/RUNAS /U \"u\""},  // started by a relative name
    };
    for (const Case& c : cases) EXPECT_EQ(RelaunchArguments(c.line, c.program, c.user), c.expected) << c.line;
}

TEST(CommandLine, RelaunchedArgumentsArriveWhole) {
    std::string args = RelaunchArguments("\"C:\\s.exe\" /X \"a b\"", "C:\\s.exe", "Jane Q Public");
    CommandLine second = CommandLine::FromRaw("\"C:\\s.exe\" " + args);
    EXPECT_EQ(second.Value(switches::kExtraValue), "a b");
    EXPECT_EQ(second.Value(switches::kStartingUser), "Jane Q Public");
}
