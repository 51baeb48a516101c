// The hand-over copy removing the original uninstaller: it waits for the original's process, not
// for a fixed time, so a slow exit on a loaded machine still ends with the file deleted; a process
// id that now belongs to another process is not waited for; a process that does not end within the
// bound leaves its file scheduled for deletion at the next restart. The original here is a copy of
// this test program that lives for a given time.
#include "uninstaller/HandOver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Process.h"
#include "shared/win/Registry.h"
#include "tests/support/TempDir.h"

namespace uninstall {
namespace {

constexpr wchar_t kLifetimeVariable[] = L"VELMAR_TEST_ORIGIN_LIFETIME_MS";

// The original: lives for the time the parent gave it.
TEST(HandOverOriginChild, LivesForTheGivenTime) {
    wchar_t value[32] = {};
    if (!GetEnvironmentVariableW(kLifetimeVariable, value, 32)) GTEST_SKIP() << "only as a child";
    Sleep(static_cast<DWORD>(_wtoi(value)));
}

// A running original: a copy of this program in the folder, started to live for `lifetimeMs`.
struct RunningOrigin {
    RunningOrigin(const testing_support::TempDir& dir, unsigned lifetimeMs) : path(dir / "Uninstall.exe") {
        EXPECT_TRUE(CopyFileW(text::Utf8ToWide(sys::ProgramPath()).c_str(), text::Utf8ToWide(path).c_str(), TRUE));
        fs::WriteWholeFile(dir / "Uninstall.ini", "[General]\r\n");
        SetEnvironmentVariableW(kLifetimeVariable, std::to_wstring(lifetimeMs).c_str());
        std::wstring line = L"\"" + text::Utf8ToWide(path) + L"\" --gtest_filter=HandOverOriginChild.*";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &startup, &info));
        SetEnvironmentVariableW(kLifetimeVariable, nullptr);
        CloseHandle(info.hThread);
        FILETIME created, exited, kernel, user;
        GetProcessTimes(info.hProcess, &created, &exited, &kernel, &user);
        process = {static_cast<uint32_t>(info.dwProcessId),
                   (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime};
    }
    ~RunningOrigin() {
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 10000);
        CloseHandle(info.hProcess);
    }
    bool Ended() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0; }

    std::string path;
    PROCESS_INFORMATION info{};
    OriginProcess process;
};

// The pending operations are pairs of UTF-16 texts, a deletion's second one empty: the value is
// searched as a whole (a multi-string reader would stop at the first empty text).
bool ScheduledAtRestart(const std::string& path) {
    auto key = reg::Key::Open(reg::Root::LocalMachine, "System\\CurrentControlSet\\Control\\Session Manager");
    std::optional<std::string> pending = key ? key->ReadBinary("PendingFileRenameOperations") : std::nullopt;
    if (!pending) return false;
    std::wstring text(reinterpret_cast<const wchar_t*>(pending->data()), pending->size() / sizeof(wchar_t));
    return text::FindNoCase(text::WideToUtf8(text), path + std::string(1, '\0')) != std::string::npos;
}

TEST(HandOver, CopyWaitsForTheOriginalProcess) {
    enum class Passed { Process, OtherProcess, Nothing };
    struct Case {
        const char* name;
        unsigned lifetimeMs;    // how long the original runs after it starts
        Passed passed;          // what the copy's command line names
        unsigned processEndMs;  // how long the copy may wait for the process
        bool removed;
        unsigned giveUpMs;  // when not removed: the copy gave up within this time
    };
    // The file-release time is short (300 ms) throughout: a deletion that succeeds after a longer
    // life waited for the process, not for the file.
    const Case cases[] = {
        {"ends at once", 0, Passed::Process, 60000, true, 0},
        {"ends after a while", 4000, Passed::Process, 60000, true, 0},
        {"ends slowly, no process passed", 2000, Passed::Nothing, 20000, true, 0},
        {"never ends within the bound", 60000, Passed::Process, 1500, false, 6000},
        {"its id now names another process", 60000, Passed::OtherProcess, 60000, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        RunningOrigin origin(dir, c.lifetimeMs);
        std::optional<OriginProcess> passed;
        if (c.passed == Passed::Process) passed = origin.process;
        // The right id with another creation time: a process that started after the original ended.
        if (c.passed == Passed::OtherProcess) passed = OriginProcess{origin.process.id, origin.process.created + 1};
        DWORD start = GetTickCount();
        bool removed = RemoveOrigin(origin.path, passed, {c.processEndMs, 300});
        DWORD took = GetTickCount() - start;

        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(fs::FileExists(origin.path), !c.removed);
        EXPECT_FALSE(fs::FileExists(dir / "Uninstall.ini"));  // the log is never locked
        if (c.removed) EXPECT_TRUE(origin.Ended());
        // Not removed: the copy gave up within its bound, and the file goes at the next restart.
        if (!c.removed) {
            EXPECT_FALSE(origin.Ended());
            EXPECT_LT(took, c.giveUpMs);
            EXPECT_TRUE(ScheduledAtRestart(origin.path)) << origin.path;
        }
    }
}

}  // namespace
}  // namespace uninstall
