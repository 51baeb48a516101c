// The Modern welcome window in a real frame: it covers the frame's client area with the frame's
// buttons hidden, shows the expanded welcome and description lines, puts its parts inside the
// window one below the other, shows the license line only with the License page on and a license
// to show and the copyright line only with "ShowPublisher"; "Options" leads to the next page the
// project switched on, with the frame's buttons back and the logo band in its header; Escape asks
// to cancel. The Modern engine's Language and Finish pages in the same frame. With
// VELMAR_SCREENSHOTS set, the window, the Options page and those pages are saved there.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/VariableState.h"
#include "engine/actions/WizardDefaults.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/Startup.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/modern/LogoBand_win.h"
#include "engine/modern/ModernPages_win.h"
#include "engine/modern/ModernWelcomeRes.h"
#include "engine/wizard/EngineProgram_win.h"
#include "engine/wizard/FinishPageRes.h"
#include "engine/wizard/LanguagePageRes.h"
#include "engine/wizard/PageRes.h"
#include "engine/wizard/Page_win.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/fs/FileIo.h"
#include "shared/win/Dialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowShot_win.h"

namespace modern {
namespace {

using wizard::WizardFrame;

const char kLanguage[] =
    "[Buttons]\r\n0=< Back\r\n1=Next >\r\n2=Cancel\r\n3=Install\r\n7=Browse...\r\n"
    "[Welcome]\r\n2=Copyright © %s\r\n"
    "[DestinationFolder]\r\n0=Choose Install Location\r\n1=Choose the folder in which to install <AppName>.\r\n"
    "2=Setup will install <AppName> in the folder below.\r\n4=Destination folder\r\n"
    "[Language]\r\n0=Select Setup Language\r\n1=Select the language to use during the installation.\r\n"
    "[SetupComplete]\r\n0=Completing the <AppName> Setup Wizard\r\n"
    "1=Setup has finished installing <AppName> on your computer.\r\n4=Launch <AppName>\r\n"
    "7=Restart\r\n8=Yes, restart the computer now\r\n9=No, I will restart the computer later\r\n";

// A 24-bit bitmap file of this size in one colour: the logo.
std::string Bitmap(int width, int height) {
    int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int y = 0; y < height; ++y)
        bytes += std::string(static_cast<size_t>(width) * 3, '\x80') +
                 std::string(static_cast<size_t>(stride - width * 3), '\0');
    return bytes;
}

RECT RectIn(HWND control, HWND window) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A wizard of the Modern-interface engine whose first page, the welcome window, is shown: a
// package with these [Setup] keys (after a line of its own), with a license file when asked for;
// with more than one language the Language page comes first.
class ModernWizard {
public:
    ModernWizard(const std::string& setup, bool licenseFile, std::vector<std::string> languages = {}) {
        fs::WriteWholeFile(temp_ / "vilogo.bmp", Bitmap(494, 128));
        if (licenseFile) fs::WriteWholeFile(temp_ / "L(Default).rtf", "The license.");
        state_.tempDir = temp_.Path();
        state_.config = engine::SetupConfig(ini::IniDocument::Parse(
            "[Setup]\r\nAppName=Demo\r\nAppVersion=2.0\r\nCompanyName=Demo Corp\r\nBDID=261213\r\n"
            "InstallDir=C:\\Demo\r\nDialogWelcome=1\r\nDialogDestinationFolder=1\r\nDialogFinish=1\r\n" +
            setup));
        state_.language = engine::LanguageFile("English", ini::IniDocument::Parse(kLanguage));
        state_.installDir = "C:\\Demo";
        state_.system.administrator = true;
        state_.parts = &parts_;
        state_.languages = std::move(languages);
        engine::SetPageSwitches(state_);
        actions::BuildWizardControls(state_, parts_.Variables());
        if (!frame_.Create(GetModuleHandleW(nullptr))) return;
        frame_.SetHeaderPicture(DrawLogoBand(temp_ / "vilogo.bmp", frame_.Scale(498), frame_.Scale(55), false));
        frame_.onCloseRequest = [this] { ++closeRequests_; };
        run_ = std::make_unique<wizard::WizardRun>(context_, frame_, parts_.Variables(), MakePage);
        run_->ShowFirstPage();
        frame_.Show();
        ui::PumpMessages();
    }

    wizard::Page* Welcome() { return run_ ? run_->PageAt(engine::kPageWelcome) : nullptr; }
    bool Visible(int id) { return IsWindowVisible(GetDlgItem(Welcome()->Handle(), id)); }
    std::string Text(int id) { return Welcome()->ItemText(id); }

    testing_support::TempDir temp_;
    engine::RunState state_;
    WizardFrame frame_;
    wizard::EngineParts parts_{frame_};
    engine::WindowsStartupSystem system_;
    engine::FrameStartupWindow window_{frame_};
    engine::StartupContext context_{state_, system_, window_, parts_};
    std::unique_ptr<wizard::WizardRun> run_;
    int closeRequests_ = 0;
};

// Presses Escape in a control of the frame as a user does: the key goes through the dialog manager.
void PressEscape(HWND control) {
    PostMessageW(control, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(control, WM_KEYUP, VK_ESCAPE, 0);
    ui::PumpMessages();
}

TEST(ModernWelcome, CoversTheFrameWithItsPartsInPlace) {
    ModernWizard w("DialogLicense=1\r\nShowPublisher=1\r\n[License]\r\n(Default)=L(Default).rtf\r\n", true);
    wizard::Page* welcome = w.Welcome();
    ASSERT_NE(welcome, nullptr);
    WizardFrame& frame = w.frame_;
    engine::RunState& state = w.state_;
    EXPECT_EQ(state.currentPage, engine::kPageWelcome);
    RECT client{}, page{};
    GetClientRect(frame.Handle(), &client);
    GetClientRect(welcome->Handle(), &page);
    EXPECT_EQ(page.right, client.right);
    EXPECT_EQ(page.bottom, client.bottom);
    for (int id : {1001, 1002, 1003})  // the frame's Back, Next and Cancel
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame.Handle(), id))) << id;

    EXPECT_EQ(w.Text(IDC_STATIC_MODERN_WELCOME), "Welcome to Demo Setup");
    EXPECT_EQ(w.Text(IDC_STATIC_MODERN_DESCRIPTION), "This will install Demo 2.0 on your computer");
    EXPECT_EQ(w.Text(IDC_BUTTON_MODERN_INSTALL), "Install");
    EXPECT_EQ(w.Text(IDC_STATIC_MODERN_COPYRIGHT), "Copyright © 2026 ");
    EXPECT_EQ(w.Text(IDC_BUTTON_MODERN_COMPANY), "Demo Corp");
    RECT install = RectIn(GetDlgItem(welcome->Handle(), IDC_BUTTON_MODERN_INSTALL), welcome->Handle());
    EXPECT_EQ(install.right - install.left, frame.Scale(180));
    EXPECT_EQ(install.bottom - install.top, frame.Scale(40));
    // Top to bottom without overlap, all inside the window.
    int bottom = 0;
    for (int id : {IDC_STATIC_MODERN_WELCOME, IDC_STATIC_MODERN_DESCRIPTION, IDC_BUTTON_MODERN_INSTALL,
                   IDC_BUTTON_MODERN_OPTIONS, IDC_STATIC_MODERN_LICENSE, IDC_STATIC_MODERN_COPYRIGHT}) {
        EXPECT_TRUE(w.Visible(id)) << id;
        RECT r = RectIn(GetDlgItem(welcome->Handle(), id), welcome->Handle());
        EXPECT_GE(r.top, bottom) << id;
        EXPECT_TRUE(r.left >= 0 && r.right <= page.right && r.bottom <= page.bottom) << id;
        bottom = r.bottom;
    }
    testing_support::SaveWindowShot(frame.Handle(), "modern-welcome");

    // Options: the Destination page with the frame's buttons and the logo across its header.
    SendMessageW(welcome->Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON_MODERN_OPTIONS, BN_CLICKED), 0);
    ui::PumpMessages();
    EXPECT_EQ(state.currentPage, engine::kPageDestination);
    EXPECT_FALSE(state.pageEnabled[engine::kPageLicense]);  // reached only through its link
    for (int id : {1001, 1002, 1003}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame.Handle(), id))) << id;
    EXPECT_NE(frame.HeaderPicture(), nullptr);
    testing_support::SaveWindowShot(frame.Handle(), "modern-options-destination");
}

TEST(ModernWelcome, LicenseAndCopyrightLinesOnlyWhenSwitchedOn) {
    struct Case {
        const char* setup;
        bool licenseFile, license, copyright;
    } cases[] = {
        {"DialogLicense=1\r\n[License]\r\n(Default)=L(Default).rtf\r\n", true, true, false},
        {"DialogLicense=1\r\n[License]\r\n(Default)=https://example.com/eula\r\n", false, true, false},
        {"DialogLicense=1\r\n[License]\r\n(Default)=L(Default).rtf\r\n", false, false, false},  // nothing to show
        {"ShowPublisher=1\r\n", true, false, true},
    };
    for (const Case& c : cases) {
        ModernWizard w(c.setup, c.licenseFile);
        ASSERT_NE(w.Welcome(), nullptr) << c.setup;
        EXPECT_EQ(w.Visible(IDC_STATIC_MODERN_LICENSE), c.license) << c.setup;
        EXPECT_EQ(w.Visible(IDC_BUTTON_MODERN_LICENSE), c.license) << c.setup;
        EXPECT_EQ(w.Visible(IDC_STATIC_MODERN_COPYRIGHT), c.copyright) << c.setup;
    }
}

// Escape asks the closing question on the welcome window although the frame's Cancel button is
// hidden there; once the window is left, Escape is the Cancel button's again: it asks on a page
// that shows Cancel and does nothing on the Finish page, which hides it.
TEST(ModernWelcome, EscapeAsksToCancelLikeTheCloseBox) {
    ModernWizard w("", false);
    ASSERT_NE(w.Welcome(), nullptr);
    HWND install = GetDlgItem(w.Welcome()->Handle(), IDC_BUTTON_MODERN_INSTALL);
    PressEscape(install);
    EXPECT_EQ(w.closeRequests_, 1);

    SendMessageW(w.Welcome()->Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON_MODERN_OPTIONS, BN_CLICKED), 0);
    ui::PumpMessages();
    ASSERT_EQ(w.state_.currentPage, engine::kPageDestination);
    PressEscape(GetDlgItem(w.frame_.Handle(), 1002));  // the frame's Next
    EXPECT_EQ(w.closeRequests_, 2);

    w.run_->ShowPage(engine::kPageFinish, wizard::Direction::Forward);
    ui::PumpMessages();
    ASSERT_EQ(w.state_.currentPage, engine::kPageFinish);
    PressEscape(GetDlgItem(w.frame_.Handle(), 1002));
    EXPECT_EQ(w.closeRequests_, 2);
}

// The Language and Finish pages: the title in the logo band across the top, the text and the
// page's controls below the band over the body's width (40 pixels in from both sides instead of
// the Classic right-hand column), all on white with the logo drawn in the band.
TEST(ModernFullPages, TitleInTheLogoBandTextAndControlsOverTheBody) {
    struct Case {
        const char* shot;
        int page;
        const char* setup;
        std::vector<std::string> languages;
        std::vector<int> controls;
    } cases[] = {
        {"modern-language", engine::kPageLanguage, "", {"English", "Deutsch"}, {IDC_LIST_LANGUAGE}},
        {"modern-finish",
         engine::kPageFinish,
         "LaunchFile=1\r\nLaunchFileName=<InstallDir>\\Demo.exe\r\n",
         {},
         {IDC_CHECK_FINISH_LAUNCH}},
        {"modern-finish-restart",
         engine::kPageFinish,
         "RestartComputer=1\r\n",
         {},
         {IDC_GROUP_FINISH_RESTART, IDC_RADIO_RESTART_NOW, IDC_RADIO_RESTART_LATER}},
    };
    for (const Case& c : cases) {
        ModernWizard w(c.setup, false, c.languages);
        ASSERT_NE(w.run_, nullptr) << c.shot;
        if (c.page != engine::kPageLanguage) w.run_->ShowPage(c.page, wizard::Direction::Forward);
        ui::PumpMessages();
        ASSERT_EQ(w.state_.currentPage, c.page) << c.shot;
        HWND page = w.run_->PageAt(c.page)->Handle();
        WizardFrame& frame = w.frame_;
        RECT client{};
        GetClientRect(page, &client);
        int band = frame.Scale(wizard::Page::kBandHeight);
        RECT title = RectIn(GetDlgItem(page, IDC_STATIC_FULL_TITLE), page);
        EXPECT_TRUE(title.top >= 0 && title.bottom <= band && title.left < frame.Scale(40)) << c.shot;
        EXPECT_FALSE(GetWindowTextLengthW(GetDlgItem(page, IDC_STATIC_FULL_TITLE)) == 0) << c.shot;
        std::vector<int> body = c.controls;
        body.push_back(IDC_STATIC_FULL_TEXT);
        for (int id : body) {
            RECT r = RectIn(GetDlgItem(page, id), page);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, id))) << c.shot << " " << id;
            EXPECT_GT(r.top, band) << c.shot << " " << id;
            EXPECT_GE(r.left, frame.Scale(40)) << c.shot << " " << id;
            EXPECT_LE(r.right, client.right - frame.Scale(40)) << c.shot << " " << id;
            EXPECT_GE(r.right - r.left, client.right * 3 / 4) << c.shot << " " << id;  // the body's width, near enough
            EXPECT_LE(r.bottom, client.bottom) << c.shot << " " << id;
        }
        // The band shows the washed-out logo at its right end; the body below is the window colour.
        UpdateWindow(page);
        HDC dc = GetDC(page);
        EXPECT_NE(GetPixel(dc, client.right - frame.Scale(8), band / 2), GetSysColor(COLOR_WINDOW)) << c.shot;
        EXPECT_EQ(GetPixel(dc, frame.Scale(20), client.bottom - frame.Scale(8)), GetSysColor(COLOR_WINDOW)) << c.shot;
        ReleaseDC(page, dc);
        testing_support::SaveWindowShot(frame.Handle(), c.shot);
    }
}

}  // namespace
}  // namespace modern
