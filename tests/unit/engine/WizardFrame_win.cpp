// The wizard frame with a page: its fixed size at the screen's resolution, the font handed to
// buttons and pages, Tab moving between the page's controls and the frame's buttons, Enter as Next
// and Escape as Cancel (ignored by a disabled or hidden button), and the loop's end code.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <vector>

#include "engine/actions/InstallRunDialogs_win.h"
#include "engine/actions/VariableState.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "engine/core/StartupSequence.h"
#include "engine/core/StartupSystem_win.h"
#include "engine/wizard/InstallingPageRes.h"
#include "engine/wizard/InstallingPage_win.h"
#include "engine/wizard/Page_win.h"
#include "engine/wizard/WizardAppearance_win.h"
#include "engine/wizard/WizardFrameRes.h"
#include "engine/wizard/WizardRun_win.h"
#include "shared/fs/FileIo.h"
#include "shared/win/Dialog.h"
#include "tests/support/TempDir.h"
#include "tests/unit/engine/TestPageRes.h"

namespace wizard {
namespace {

using Button = WizardFrame::Button;

// The page is built from the IDD_TEST_PAGE template with a header panel. It gives the frame an
// edit box and a check box, so Tab and the font have page controls to reach.
class TestPage : public Page {
public:
    explicit TestPage(WizardFrame& frame) : Page(frame, engine::kPageReadme, Panel::Header) {}
    // Whatever CreateFromTemplate reports is returned, so a failed template load fails SetUp's
    // ASSERT.
    bool Create() override { return CreateFromTemplate(IDD_TEST_PAGE); }
};

// Each test starts with a created and shown frame that holds one shown TestPage. Every button
// report and close request is recorded in clicks.
class WizardFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
        // Both handlers write into one list, and a close request is recorded as Cancel, so tests
        // can tell the close box from the Cancel button only by their order.
        frame.onButton = [this](Button b) { clicks.push_back(b); };
        frame.onCloseRequest = [this] { clicks.push_back(Button::Cancel); };
        ASSERT_TRUE(page.Create());
        page.Show();
        frame.Show();
        // The messages that showing the windows produced are handled here, so no test begins with
        // stale input in the queue.
        ui::PumpMessages();
    }

    // A key as the user types it: through the dialog manager, then whatever it posted.
    void Press(WPARAM key) {
        // The key is addressed to whichever window has focus, as a real keystroke would be.
        MSG msg{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        // HandleDialogKeys gets the first look, as a dialog loop would. Only keys it does not
        // consume are dispatched to the focused control.
        if (!ui::HandleDialogKeys(msg)) DispatchMessageW(&msg);
        ui::PumpMessages();
    }
    // The wizard buttons are children of the frame window, so they are looked up there by control
    // ID and not in the page.
    HWND ButtonWindow(int id) { return GetDlgItem(frame.Handle(), id); }

    // Members are built in declaration order and destroyed in reverse. The frame therefore exists
    // before page binds to it and outlives the page.
    WizardFrame frame;
    TestPage page{frame};
    std::vector<WizardFrame::Button> clicks;
};

// Sizes are given in units that Scale converts at the screen's DPI. The client area is 500 by 362
// and the page fills the top 500 by 314, leaving the button row below, where Next starts at
// 334,328 and is 75 wide.
TEST_F(WizardFrameTest, FixedSizeAndPageAreaAtTheScreenResolution) {
    RECT client{};
    GetClientRect(frame.Handle(), &client);
    EXPECT_EQ(client.right, frame.Scale(500));
    EXPECT_EQ(client.bottom, frame.Scale(362));
    RECT pageRect{};
    GetWindowRect(page.Handle(), &pageRect);
    // A null source window means screen coordinates. The RECT is reinterpreted as its two corner
    // POINTs and converted to frame client coordinates.
    MapWindowPoints(nullptr, frame.Handle(), reinterpret_cast<POINT*>(&pageRect), 2);
    EXPECT_EQ(pageRect.left, 0);
    EXPECT_EQ(pageRect.top, 0);
    EXPECT_EQ(pageRect.right, frame.Scale(500));
    EXPECT_EQ(pageRect.bottom, frame.Scale(314));
    RECT next{};
    GetWindowRect(ButtonWindow(IDC_BUTTON_NEXT), &next);
    MapWindowPoints(nullptr, frame.Handle(), reinterpret_cast<POINT*>(&next), 2);
    EXPECT_EQ(next.left, frame.Scale(334));
    EXPECT_EQ(next.top, frame.Scale(328));
    EXPECT_EQ(next.right - next.left, frame.Scale(75));
}

TEST_F(WizardFrameTest, FontReachesButtonsAndPages) {
    // WM_GETFONT returns the font a control was last given, so equality with frame.Font() proves
    // the frame handed it on.
    auto fontOf = [](HWND w) { return reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)); };
    EXPECT_EQ(fontOf(ButtonWindow(IDC_BUTTON_NEXT)), frame.Font());
    EXPECT_EQ(fontOf(GetDlgItem(page.Handle(), IDC_EDIT_TEST)), frame.Font());

    // SetFont must reach buttons that already exist (Cancel) and pages created afterwards (later).
    frame.SetFont("Tahoma", 10);
    HFONT changed = frame.Font();
    LOGFONTW look{};
    ASSERT_TRUE(GetObjectW(changed, sizeof look, &look));
    EXPECT_STREQ(look.lfFaceName, L"Tahoma");
    // A negative lfHeight is the character height in pixels at the frame's DPI. At 96 DPI, 10 pt
    // gives -MulDiv(10, 96, 72) = -13.
    EXPECT_EQ(look.lfHeight, -MulDiv(10, frame.Dpi(), 72));
    EXPECT_EQ(fontOf(ButtonWindow(IDC_BUTTON_CANCEL)), changed);
    TestPage later(frame);
    ASSERT_TRUE(later.Create());
    EXPECT_EQ(fontOf(GetDlgItem(later.Handle(), IDC_EDIT_TEST)), changed);
}

TEST_F(WizardFrameTest, TabCyclesThroughPageAndButtons) {
    HWND edit = GetDlgItem(page.Handle(), IDC_EDIT_TEST);
    HWND check = GetDlgItem(page.Handle(), IDC_CHECK_TEST);
    // WM_NEXTDLGCTL with a TRUE lParam treats wParam as the window to focus, so focus starts in
    // the page's edit box.
    SendMessageW(frame.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    ASSERT_EQ(GetFocus(), edit);
    // Tab has to cross from the page's controls into the frame's buttons and wrap back to the edit
    // box after Cancel.
    const std::vector<HWND> order = {check, ButtonWindow(IDC_BUTTON_BACK), ButtonWindow(IDC_BUTTON_NEXT),
                                     ButtonWindow(IDC_BUTTON_CANCEL), edit};
    for (HWND expected : order) {
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), expected) << "after " << (&expected - order.data()) << " tabs";
    }
    // With Back hidden, two Tabs from the edit box go to the check box and then straight to Next.
    frame.ShowButton(Button::Back, false);  // a hidden button is left out
    Press(VK_TAB);
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), ButtonWindow(IDC_BUTTON_NEXT));
}

TEST_F(WizardFrameTest, EnterIsNextAndEscapeIsCancel) {
    HWND edit = GetDlgItem(page.Handle(), IDC_EDIT_TEST);
    // Focus is in an edit box of the page, so Enter and Escape must still reach the frame's Next
    // and Cancel.
    SendMessageW(frame.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(clicks, (std::vector<Button>{Button::Next, Button::Cancel}));

    clicks.clear();
    // A disabled Next and a hidden Cancel must swallow Enter and Escape without reporting
    // anything.
    frame.EnableButton(Button::Next, false);
    frame.ShowButton(Button::Cancel, false);
    SendMessageW(frame.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_TRUE(clicks.empty());
    // WM_CLOSE goes to onCloseRequest whatever the buttons' state, and the fixture records that as
    // Cancel.
    SendMessageW(frame.Handle(), WM_CLOSE, 0, 0);  // the close box still asks
    EXPECT_EQ(clicks, (std::vector<Button>{Button::Cancel}));
}

TEST_F(WizardFrameTest, CloseEndsTheLoopWithItsCode) {
    // Close runs from inside the loop through the first-activation handler, so RunMessageLoop
    // returns that code and the frame window is destroyed.
    frame.onFirstActivation = [this] { frame.Close(7); };
    frame.RequestFirstActivation();
    EXPECT_EQ(frame.RunMessageLoop(), 7);
    EXPECT_EQ(frame.Handle(), nullptr);
}

TEST_F(WizardFrameTest, ExceptionOfAHandlerLeavesTheLoop) {
    // The loop must let a handler's exception propagate to the caller rather than swallow it.
    frame.onFirstActivation = [] { throw std::runtime_error("handler failed"); };
    frame.RequestFirstActivation();
    EXPECT_THROW(frame.RunMessageLoop(), std::runtime_error);
}

// The start-up's appearance step gives the frame the font of "vifont.ini", else of the configuration.
TEST(WizardAppearance, FrameTakesTheConfiguredFont) {
    // In the third case, "vifont.ini" overrides the configuration's FontName. Without it, [GUI]
    // FontName applies, otherwise Verdana 8.
    struct Case {
        const char* vifont;  // nullptr: no "vifont.ini"
        const char* setup;
        const wchar_t* face;
        int points;
    } cases[] = {
        {nullptr, "", L"Verdana", 8},
        {nullptr, "[GUI]\r\nFontName=Tahoma\r\n", L"Tahoma", 8},
        {"[Font]\r\nName=Courier New\r\nTextSize=11\r\n", "[GUI]\r\nFontName=Tahoma\r\n", L"Courier New", 11},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh temp folder, which becomes state.tempDir. ApplyWizardFont looks
        // for "vifont.ini" there, so a file from an earlier case cannot leak in.
        testing_support::TempDir temp;
        engine::RunState state;
        state.tempDir = temp.Path();
        state.config = engine::SetupConfig(ini::IniDocument::Parse(c.setup));
        if (c.vifont) {
            ASSERT_TRUE(fs::WriteWholeFile(temp / "vifont.ini", c.vifont));
        }
        WizardFrame frame;
        ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
        ApplyWizardFont(state, frame);
        LOGFONTW look{};
        ASSERT_TRUE(GetObjectW(frame.Font(), sizeof look, &look));
        EXPECT_STREQ(look.lfFaceName, c.face) << c.setup;
        // At 96 DPI, 11 pt gives -MulDiv(11, 96, 72) = -15, because 14.67 rounds up.
        EXPECT_EQ(look.lfHeight, -MulDiv(c.points, frame.Dpi(), 72)) << c.setup;
        // The font must also be handed to the frame's existing buttons, not only stored.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(frame.Handle(), IDC_BUTTON_NEXT, WM_GETFONT, 0, 0)),
                  frame.Font());
    }
}

// The install run's answers write to the Installing page once connected.
TEST(InstallingPage, ShowsTaskFileAndProgressOfTheRun) {
    WizardFrame frame;
    ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
    engine::RunState state;
    engine::WindowsStartupSystem system;
    // A WizardRun needs a startup context. It is assembled from a fresh run state, the Windows
    // startup system, a window wrapper over the frame and parts that are not built.
    engine::FrameStartupWindow window(frame);
    engine::RunPartsNotBuilt parts;
    engine::StartupContext context{state, system, window, parts};
    actions::VariableState vars;
    WizardRun run(context, frame, vars);
    InstallingPage page(run);
    ASSERT_TRUE(page.Create());
    actions::DialogInstallUi ui(state, frame.Handle());
    // Connect must come before the Set calls, so that the install UI's updates are routed to this
    // page's controls.
    page.Connect(ui);
    ui.SetTask("Copying files");
    ui.SetFile("C:\\App\\a.txt");
    // Out-of-range progress lands on the bar's ends: 140 shows as 100 here, and -5 shows as 0
    // below.
    ui.SetProgress(140);
    wchar_t text[64] = {};
    GetDlgItemTextW(page.Handle(), IDC_STATIC_INSTALL_TASK, text, 64);
    EXPECT_STREQ(text, L"Copying files");
    GetDlgItemTextW(page.Handle(), IDC_STATIC_INSTALL_FILE, text, 64);
    EXPECT_STREQ(text, L"C:\\App\\a.txt");
    EXPECT_EQ(SendDlgItemMessageW(page.Handle(), IDC_PROGRESS_INSTALL, PBM_GETPOS, 0, 0), 100);
    ui.SetProgress(-5);
    EXPECT_EQ(SendDlgItemMessageW(page.Handle(), IDC_PROGRESS_INSTALL, PBM_GETPOS, 0, 0), 0);
}

}  // namespace
}  // namespace wizard
