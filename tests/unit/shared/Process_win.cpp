// Starting programs for real: exit codes, working folder, failures, and the message pump called
// while waiting (the child here is this test program, which ends only once the pump has run).
#include "shared/win/Process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

namespace {

constexpr wchar_t kSignalVariable[] = L"VELMAR_TEST_SIGNAL_FILE";

std::string Cmd() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return text::WideToUtf8(folder) + "\\cmd.exe";
}

TEST(Process, StartProgramReportsTheExitCodeWhenWaiting) {
    struct Case {
        std::string file;
        std::string parameters;
        bool wait;
        std::optional<uint32_t> expected;
    };
    const Case cases[] = {
        {Cmd(), "/c exit 7", true, 7u},
        {Cmd(), "/c exit 7", false, 0u},
        {"C:\\velmar-no-such-folder\\missing.exe", "", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.parameters);
        sys::Launch launch;
        launch.file = c.file;
        launch.parameters = c.parameters;
        launch.show = SW_HIDE;
        launch.wait = c.wait;
        EXPECT_EQ(sys::StartProgram(launch), c.expected);
    }
}

TEST(Process, StartProgramRunsInTheWorkingFolder) {
    testing_support::TempDir dir;
    sys::Launch launch;
    launch.file = Cmd();
    launch.parameters = "/c echo here> here.txt";
    launch.folder = dir.Path();
    launch.show = SW_HIDE;
    launch.wait = true;
    ASSERT_EQ(sys::StartProgram(launch), 0u);
    EXPECT_TRUE(fs::FileExists(dir / "here.txt"));
}

// A program started without input that asks for a line reads the end of input and goes on at once
// instead of waiting for an answer; it runs in the working folder given, and its exit code counts.
TEST(Process, WithoutInputAQuestionEndsInsteadOfWaiting) {
    testing_support::TempDir dir;
    sys::Launch launch;
    launch.file = Cmd();
    launch.parameters = "/c set /p answer=Password? & echo asked> asked.txt & exit 3";
    launch.folder = dir.Path();
    launch.noInput = true;
    launch.wait = true;
    int pumped = 0;
    launch.pumpMessages = [&] { ++pumped; };
    EXPECT_EQ(sys::StartProgram(launch), 3u);
    EXPECT_TRUE(fs::FileExists(dir / "asked.txt"));
    EXPECT_LT(pumped, 300) << "it must not have waited for 30 s";
    launch.file = "C:\\velmar-no-such-folder\\missing.exe";
    EXPECT_EQ(sys::StartProgram(launch), std::nullopt);
}

// The child: ends once the parent's pump has created the signal file (fails after 30 s).
TEST(ProcessChild, EndsOnSignal) {
    wchar_t path[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(kSignalVariable, path, MAX_PATH)) GTEST_SKIP() << "only as a child";
    for (int i = 0; i < 300 && !fs::FileExists(text::WideToUtf8(path)); ++i) Sleep(100);
    EXPECT_TRUE(fs::FileExists(text::WideToUtf8(path)));
}

TEST(Process, WaitingCallsThePump) {
    testing_support::TempDir dir;
    const std::string signal = dir / "signal";
    ASSERT_TRUE(SetEnvironmentVariableW(kSignalVariable, text::Utf8ToWide(signal).c_str()));
    int pumped = 0;
    sys::Launch launch;
    launch.file = sys::ProgramPath();
    launch.parameters = "--gtest_filter=ProcessChild.*";
    launch.show = SW_HIDE;
    launch.wait = true;
    launch.pumpMessages = [&] {
        if (++pumped == 1) fs::WriteWholeFile(signal, "go");
    };
    EXPECT_EQ(sys::StartProgram(launch), 0u);
    SetEnvironmentVariableW(kSignalVariable, nullptr);
    EXPECT_GE(pumped, 1);
}

TEST(Process, RunCommandLine) {
    EXPECT_EQ(sys::RunCommandLine("\"" + Cmd() + "\" /c exit 3", true), 3u);
    EXPECT_EQ(sys::RunCommandLine("\"" + Cmd() + "\" /c exit 3", false), 0u);
    EXPECT_EQ(sys::RunCommandLine("C:\\velmar-no-such-folder\\missing.exe /x", true), std::nullopt);
}

TEST(Process, ProgramPathNamesThisProgram) {
    const std::string path = sys::ProgramPath();
    EXPECT_TRUE(fs::FileExists(path)) << path;
    EXPECT_NE(text::UpperCase(path).find("UNIT_SHARED"), std::string::npos) << path;
    EXPECT_EQ(path.find(':'), 1u) << path;  // a full path
}

}  // namespace
