// The clean-up at exit with a file that stays locked: the other files go, the log names the locked
// one, and a RunOnce value removes the folder at the next logon; a subfolder and what it holds are
// never touched. (The clean-up runs once per process, so this is the only test that calls it.)
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/core/Cleanup.h"
#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSystem_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Registry.h"
#include "shared/win/ScopedHandle.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Reads and removes the value.
std::string RunOnceValue(const std::string& name) {
    auto key = reg::Key::Open(reg::Root::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                              reg::View::Default, reg::Access::ReadWrite);
    if (!key) return {};
    std::string value = key->ReadString(name).value_or("");
    key->DeleteValue(name);
    return value;
}

}  // namespace

TEST(Cleanup, LockedFileIsLoggedAndScheduledForTheNextLogon) {
    testing_support::TempDir windowsTemp;
    RunState state;
    state.windowsTempDir = windowsTemp.Path();
    WindowsStartupSystem system;
    std::optional<std::string> created = system.CreateSetupTempFolder();
    ASSERT_TRUE(created);
    state.tempDir = *created;
    state.windowTitle = "Velmar Clean-up Test";
    state.installedWithError = true;
    state.log.Enable();
    std::string kept = JoinPath(JoinPath(state.tempDir, "sub"), "kept.txt");
    ASSERT_TRUE(fs::CreateDirectoryOne(JoinPath(state.tempDir, "sub")));
    ASSERT_TRUE(fs::WriteWholeFile(kept, "x"));
    std::string locked = JoinPath(state.tempDir, "locked.dll");
    ASSERT_TRUE(fs::WriteWholeFile(JoinPath(state.tempDir, "visetup.ini"), "x"));
    ASSERT_TRUE(fs::WriteWholeFile(locked, "x"));
    sys::Handle lock(
        CreateFileW(text::Utf8ToWide(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);

    Cleanup(state);
    lock.Reset();

    EXPECT_FALSE(fs::FileExists(JoinPath(state.tempDir, "visetup.ini")));
    EXPECT_TRUE(fs::FileExists(locked));
    EXPECT_TRUE(fs::FileExists(kept));
    std::string log = fs::ReadWholeFile(JoinPath(state.windowsTempDir, "VISETUPLOG.TXT")).value_or("");
    EXPECT_EQ(log, "DeleteFail=" + text::Utf8ToAnsi(locked) +
                       "\r\nInfo=Command to delete SetupTempDir added to Registry section HKCU-RunOnce\r\n"
                       "InstalledWithError=-1\r\n");
    EXPECT_EQ(RunOnceValue("Velmar Clean-up Test"), "CMD.EXE /C RMDIR /S /Q \"" + state.tempDir + "\"");

    fs::RemoveFile(locked);
    fs::RemoveFile(kept);
    RemoveDirectoryW(text::Utf8ToWide(JoinPath(state.tempDir, "sub")).c_str());
    RemoveDirectoryW(text::Utf8ToWide(state.tempDir).c_str());
}
