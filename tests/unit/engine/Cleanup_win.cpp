// The clean-up at exit with a file that stays locked: the other files go, the log names the locked
// one, and a RunOnce value removes the folder at the next logon. (The clean-up runs once per
// process, so this is the only test that calls it.)
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/core/Cleanup.h"
#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

std::string RunOnceValue(const std::wstring& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return {};
    wchar_t data[1024] = {};
    DWORD size = sizeof(data) - sizeof(wchar_t);
    std::string value;
    if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
        value = text::WideToUtf8(data);
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
    return value;
}

}  // namespace

TEST(Cleanup, LockedFileIsLoggedAndScheduledForTheNextLogon) {
    testing_support::TempDir windowsTemp;
    RunState state;
    state.windowsTempDir = windowsTemp.Path();
    state.tempDir = windowsTemp / "VITMP901";
    state.windowTitle = "Velmar Clean-up Test";
    state.installedWithError = true;
    state.log.Enable();
    ASSERT_TRUE(fs::CreateDirectoryOne(state.tempDir));
    std::string locked = JoinPath(state.tempDir, "locked.dll");
    ASSERT_TRUE(fs::WriteWholeFile(JoinPath(state.tempDir, "visetup.ini"), "x"));
    ASSERT_TRUE(fs::WriteWholeFile(locked, "x"));
    HANDLE lock = CreateFileW(text::Utf8ToWide(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    Cleanup(state);
    CloseHandle(lock);

    EXPECT_FALSE(fs::FileExists(JoinPath(state.tempDir, "visetup.ini")));
    EXPECT_TRUE(fs::FileExists(locked));
    std::string log = fs::ReadWholeFile(JoinPath(state.windowsTempDir, "VISETUPLOG.TXT")).value_or("");
    EXPECT_EQ(log, "DeleteFail=" + text::Utf8ToAnsi(locked) +
                       "\r\nInfo=Command to delete SetupTempDir added to Registry section HKCU-RunOnce\r\n"
                       "InstalledWithError=-1\r\n");
    EXPECT_EQ(RunOnceValue(L"Velmar Clean-up Test"), "CMD.EXE /C RMDIR /S /Q \"" + state.tempDir + "\"");

    fs::RemoveFile(locked);
    RemoveDirectoryW(text::Utf8ToWide(state.tempDir).c_str());
}
