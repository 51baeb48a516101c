// The Modern welcome window in a real frame: it covers the frame's client area with the frame's
// buttons hidden, shows the expanded welcome and description lines, puts its parts inside the
// window one below the other, shows the license line only with the License page on and a license
// to show and the copyright line only with "ShowPublisher"; "Options" leads to the next page the
// project switched on, with the frame's buttons back and the logo band in its header. With
// VELMAR_SCREENSHOTS set, the window and the Options page are saved there.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "engine/actions/VariableState.h"
#include "engine/actions/WizardDefaults.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/Startup.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/modern/LogoBand_win.h"
#include "engine/modern/ModernWelcomePage_win.h"
#include "engine/modern/ModernWelcomeRes.h"
#include "engine/wizard/EngineProgram_win.h"
#include "engine/wizard/WizardPages_win.h"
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
    "2=Setup will install <AppName> in the folder below.\r\n4=Destination folder\r\n";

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

std::unique_ptr<wizard::Page> MakeModernPage(wizard::WizardRun& run, int number) {
    if (number == engine::kPageWelcome) return std::make_unique<ModernWelcomePage>(run);
    return wizard::MakePage(run, number);
}

RECT RectIn(HWND control, HWND window) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A wizard of the Modern-interface engine whose first page, the welcome window, is shown: a
// package with these [Setup] keys (after a line of its own), with a license file when asked for.
class ModernWizard {
public:
    ModernWizard(const std::string& setup, bool licenseFile) {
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
        engine::SetPageSwitches(state_);
        actions::BuildWizardControls(state_, parts_.Variables());
        if (!frame_.Create(GetModuleHandleW(nullptr))) return;
        run_ = std::make_unique<wizard::WizardRun>(context_, frame_, parts_.Variables(), MakeModernPage);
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
};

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
    frame.SetHeaderPicture(DrawLogoBand(w.temp_ / "vilogo.bmp", frame.Scale(498), frame.Scale(55), false));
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

}  // namespace
}  // namespace modern
