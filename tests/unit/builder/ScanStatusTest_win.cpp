// A folder scan in the main window: the hourglass from its start to its end, the count of entries
// found in the status bar while it runs, and the status bar's own text back when it ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "builder/project/BuilderText.h"
#include "builder/window/ScanStatus_win.h"

namespace window {
namespace {

std::wstring StatusText(HWND statusBar) {
    wchar_t buffer[256] = {};
    SendMessageW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

TEST(ScanStatus, CountsInTheStatusBarUntilTheScanEnds) {
    HWND frame = CreateWindowExW(0, L"STATIC", L"Scan Test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    HWND statusBar = CreateWindowExW(0, STATUSCLASSNAMEW, L"For Help, press F1", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                     frame, nullptr, nullptr, nullptr);
    ASSERT_NE(statusBar, nullptr);
    project::BuilderTexts texts;
    ScanStatus status(texts);
    status.Attach(statusBar);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW), wait = LoadCursorW(nullptr, IDC_WAIT);
    SetCursor(arrow);

    status.Report(0, false);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(StatusText(statusBar), L"For Help, press F1") << "a scan shows no count before it found some";
    status.Report(500, false);
    EXPECT_EQ(StatusText(statusBar), L"Checking files... 500");
    status.Report(1000, false);
    EXPECT_EQ(StatusText(statusBar), L"Checking files... 1000");
    status.Report(1234, true);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(StatusText(statusBar), L"For Help, press F1");

    // A short scan changes only the cursor, and only while it runs.
    SendMessageW(statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"Ready"));
    status.Report(0, false);
    EXPECT_EQ(GetCursor(), wait);
    status.Report(12, true);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(StatusText(statusBar), L"Ready");
    DestroyWindow(frame);
}

}  // namespace
}  // namespace window
