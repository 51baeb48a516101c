// The Windows layer of the start-up: DLL loading restricted to the system folder, the system
// information as Windows reports it, and a run's end handed from the window procedure to wWinMain.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/core/Extraction.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/WinPaths.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"
#include "shared/win/Process.h"

using namespace engine;

TEST(StartupWindows, DllsBesideTheProgramAreNotLoadedByName) {
    // Any loadable module placed beside the program under a DLL name: this test program itself.
    std::string self = sys::ProgramPath();
    std::string planted = FolderOf(self) + "\\velmarplanted.dll";
    ASSERT_TRUE(CopyFileW(text::Utf8ToWide(self).c_str(), text::Utf8ToWide(planted).c_str(), FALSE));

    security::RestrictDllSearch();
    EXPECT_EQ(LoadLibraryW(L"velmarplanted.dll"), nullptr);
    HMODULE byPath = LoadLibraryW(text::Utf8ToWide(planted).c_str());
    EXPECT_NE(byPath, nullptr);  // the file itself is loadable: only the search refused it
    if (byPath) FreeLibrary(byPath);
    EXPECT_NE(LoadLibraryW(L"shell32.dll"), nullptr);  // system DLLs still load
    DeleteFileW(text::Utf8ToWide(planted).c_str());
}

TEST(StartupWindows, SystemInformationIsConsistent) {
    SystemInfo info = ReadSystemInfo(true);
    ASSERT_GT(info.major, 0);
    EXPECT_EQ(info.windowsVersion, std::to_string(info.major) + "." + std::to_string(info.minor));
    EXPECT_EQ(info.windowsName, WindowsName(info.major, info.minor, info.build, info.server, info.windowsName));
    EXPECT_EQ(info.windowsName.rfind("Windows", 0), 0u) << info.windowsName;
    EXPECT_EQ(WindowsLogText({info.windowsName, "", 6, 1, 7601, false, "", "", true, false}),
              info.windowsName + " (6.1.7601) - 64-bit");
}

TEST(StartupWindows, PathsOfTheRun) {
    EXPECT_EQ(FileNameOf(sys::ProgramPath()).find("unit_engine"), 0u);
    std::string temp = WindowsTempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_NE(temp.back(), '\\');
    EXPECT_NE(GetFileAttributesW(text::Utf8ToWide(temp).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(UserFolderName().empty());
    EXPECT_EQ(UserFolderName().find('\\'), std::string::npos);
}

TEST(StartupWindows, AnEndHandedToTheFrameEndsTheMessageLoopAndTheFirstEndCounts) {
    wizard::WizardFrame frame;
    ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
    FrameStartupWindow window(frame);
    frame.onFirstActivation = [&] {
        window.Close(RunEnd{exitcode::kRequirement});
        window.Close(RunEnd{exitcode::kSuccess});  // a later end, e.g. from a nested close request
    };
    frame.RequestFirstActivation();
    frame.RunMessageLoop();
    ASSERT_TRUE(window.End());
    EXPECT_EQ(window.End()->exitCode, exitcode::kRequirement);
    EXPECT_FALSE(IsWindowVisible(frame.Handle()));
}
