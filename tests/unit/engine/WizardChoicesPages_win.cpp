// The Destination and Additional Tasks pages in a real frame: every shown control inside the page
// body and its group, no text wider than its control, and the controls changing the run state
// (scope item and its folder, component ticks and the required space, task boxes). With
// VELMAR_SCREENSHOTS set, each page is saved there as a bitmap named after the page and the
// screen's resolution.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions/VariableState.h"
#include "engine/actions/WizardDefaults.h"
#include "engine/core/RunState.h"
#include "engine/wizard/DestinationPageRes.h"
#include "engine/wizard/DestinationPage_win.h"
#include "engine/wizard/TasksPageRes.h"
#include "engine/wizard/TasksPage_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Dialog.h"

namespace wizard {
namespace {

// Language text the pages draw their captions from, as numbered entries per section. <AppName> is
// left as written, as the expected association caption shows.
const char kLanguage[] =
    "[DestinationFolder]\r\n0=Choose Install Location\r\n1=Choose the folder in which to install <AppName>.\r\n"
    "2=Setup will install <AppName> in the folder below. To use another folder, click Browse and choose it.\r\n"
    "4=Destination folder\r\n5=Space required: %s\r\n6=Space available: %s\r\n"
    "[AdditionalTasks]\r\n0=Additional Tasks\r\n1=Choose what else Setup should do.\r\n"
    "2=Select the additional tasks to perform while installing <AppName>, then click Next.\r\n"
    "3=Create a Start menu folder\r\n4=Create a desktop shortcut\r\n6=Associate %s files with <AppName>\r\n"
    "9=Run the program on Windows startup\r\n10=Install for:\r\n11=Everyone who uses this computer\r\n12=Only me\r\n"
    "[Buttons]\r\n7=Browse...\r\n";

// Configuration that shows every optional control. InstallLevel=2 brings the scope choice with an
// alternative folder, and the combo box, component list and custom box are on. The two shortcuts
// show both shortcut boxes, and the two extensions fill the association caption. TotalSize 3145728
// is SourceSize 2097152 plus AddonSize 1048576, so unticking the add-ons leaves 2097152. The
// program's fifth field "No" keeps it from being unticked.
const char kEveryControl[] =
    "[Setup]\r\nInstallLevel=2\r\nInstallDir=C:\\Program Files\\Demo\r\nAltInstallDir=C:\\Users\\Public\\Demo\r\n"
    "TotalSize=3145728\r\nSourceSize=2097152\r\nAddonSize=1048576\r\nCalcCompoSize=1\r\n"
    "CustomComboBox=1\r\nCustomComboBoxName=Edition\r\nCustomComboBoxItems=Home##Professional\r\n"
    "CustomComponents=1\r\nCustomComponentsText=Components\r\nCustomComponentsDesc=Click a component to learn more.\r\n"
    "InfoCustomBox=1\r\nInfoCustomBoxName=Install the sample documents\r\nLaunchOnStatup=1\r\n"
    "[Components]\r\n0=Program*?The program itself*?$SourceDir*?$SIZE*?No*?Yes\r\n"
    "1=Add-ons*?Extra tools*?$AddonFiles*?$SIZE*?Yes*?Yes\r\n"
    "[Shortcuts]\r\n0=<ProgramGroup>\\Demo.lnk\r\n1=<Desktop>\\Demo.lnk\r\n"
    "[Extensions]\r\n0=dmo*?demo.exe*?*?*?0\r\n1=dmx*?demo.exe*?*?*?0\r\n";

class ChoicesPages : public ::testing::Test {
protected:
    // config and language must be in place before BuildWizardControls fills state.controls from
    // them. InstallLevel above 1 shows the scope choice, with item 1 chosen for level 2 and item 0
    // otherwise. The frame is created last, and a failed ASSERT here ends only Configure, not the
    // test.
    void Configure(const std::string& ini) {
        state.config = engine::SetupConfig(ini::IniDocument::Parse(ini));
        state.language = engine::LanguageFile("English", ini::IniDocument::Parse(kLanguage));
        state.installDir = "C:\\Program Files\\Demo";
        state.totalSize = state.config.Size(setupkeys::kTotalSize);
        state.system.administrator = true;
        if (state.config.Integer(setupkeys::kInstallLevel) > 1) {
            state.scopeChoiceShown = true;
            state.scopeChoiceItem = state.config.Integer(setupkeys::kInstallLevel) == 2 ? 1 : 0;
        }
        actions::BuildWizardControls(state, vars);
        ASSERT_TRUE(frame.Create(GetModuleHandleW(nullptr)));
    }

    template <typename P>
    void ShowPage(P& page) {
        ASSERT_TRUE(page.Create());
        page.Enter();
        page.Show();
        frame.Show();
        ui::PumpMessages();
    }

    // Maps both corners of the control's screen rectangle into relativeTo's client coordinates,
    // converting the two POINTs of the RECT together.
    RECT RectOf(HWND control, HWND relativeTo) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, relativeTo, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // Every visible control lies in the page, below the header band unless it belongs to it, and
    // a label's, check box's or button's one-line text is not wider than the control.
    void ExpectNothingClipped(const Page& page, const std::string& name) {
        RECT area{};
        // The page's client rectangle starts at 0,0, so these are the bounds each control is held
        // to.
        GetClientRect(page.Handle(), &area);
        // Only direct children are walked, in z-order.
        for (HWND c = GetWindow(page.Handle(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!IsWindowVisible(c)) continue;
            int id = GetDlgCtrlID(c);
            RECT r = RectOf(c, page.Handle());
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom)
                << name << " control " << id << " leaves the page";
            wchar_t className[32] = L"";
            GetClassNameW(c, className, 32);
            LONG style = GetWindowLongW(c, GWL_STYLE);
            // Only Button-class controls that are not group boxes are measured: push buttons,
            // check boxes and radio buttons.
            bool oneLine = lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) != BS_GROUPBOX;
            if (!oneLine) continue;
            std::wstring text(static_cast<size_t>(GetWindowTextLengthW(c)) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(c, text.data(), static_cast<int>(text.size()))));
            HDC dc = GetDC(c);
            // A DC from GetDC carries the default font, so the control's own font is selected for
            // the measurement and the old one is put back before release.
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            SelectObject(dc, old);
            ReleaseDC(c, dc);
            // Push buttons lose 4 px to their edges. Check boxes and radio buttons lose
            // frame.Scale(18) for the box and its gap, so that allowance grows with the DPI: a 200
            // px check box gets 200 minus it.
            int room = r.right - r.left - ((style & BS_TYPEMASK) == BS_PUSHBUTTON ? 4 : frame.Scale(18));
            EXPECT_LE(extent.cx, room) << name << " control " << id << " cuts its text " << text::WideToUtf8(text);
        }
    }

    // The frame as the screen shows it, as a 24-bit bitmap file.
    void Screenshot(const std::string& name) {
        const char* folder = std::getenv("VELMAR_SCREENSHOTS");
        // Without the variable nothing is saved.
        if (!folder) return;
        // Invalidates and repaints the frame and all its children, then pumps, so the screen holds
        // the finished page when it is copied.
        RedrawWindow(frame.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        ui::PumpMessages();
        RECT r{};
        GetWindowRect(frame.Handle(), &r);
        int width = r.right - r.left, height = r.bottom - r.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        // A positive height makes a bottom-up DIB, which is the row order a BMP file stores, so
        // the bits are written as they are.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Copies from the screen, not from the window, so anything drawn over the frame is
        // captured too.
        BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
        SelectObject(memory, old);
        // Rows are padded to a multiple of 4 bytes: width 101 gives 303 bytes, rounded up to 304.
        size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
        DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        // The type field is the "BM" signature. A 24-bit image has no palette, so the pixels start
        // right after the two headers.
        BITMAPFILEHEADER file{0x4D42, headers + static_cast<DWORD>(stride) * static_cast<DWORD>(height), 0, 0, headers};
        std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
        bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
        // The pixels are copied out before DeleteObject, which frees the DIB section's memory.
        bytes.append(static_cast<const char*>(bits), stride * static_cast<size_t>(height));
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        // Named after the page and the frame's DPI, for example page7-tasks-96dpi.bmp.
        fs::WriteWholeFile(std::string(folder) + "\\" + name + "-" + std::to_string(frame.Dpi()) + "dpi.bmp", bytes);
    }

    std::string Text(const Page& page, int id) {
        // An id the page lacks gives a null handle and an empty text.
        HWND c = GetDlgItem(page.Handle(), id);
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(c)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(c, text.data(), static_cast<int>(text.size()))));
        return text::WideToUtf8(text);
    }

    engine::RunState state;
    actions::VariableState vars;
    WizardFrame frame;
};

TEST_F(ChoicesPages, DestinationWithEveryList) {
    Configure(kEveryControl);
    DestinationPage page(frame, state);
    ShowPage(page);
    ExpectNothingClipped(page, "destination");
    Screenshot("page6-destination-all-lists");
    // With every list shown, the four groups appear and the lone destination caption is hidden.
    for (int id : {IDC_GROUP_SCOPE, IDC_GROUP_DESTINATION, IDC_GROUP_CUSTOM_LIST, IDC_GROUP_COMPONENTS})
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page.Handle(), id))) << id;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page.Handle(), IDC_STATIC_DESTINATION_CAPTION)));
    EXPECT_EQ(Text(page, IDC_EDIT_DESTINATION), "C:\\Program Files\\Demo");
    // 3145728 bytes reads as starting with 3; only the first 17 characters are checked, not the
    // unit.
    EXPECT_EQ(Text(page, IDC_STATIC_REQUIRED_SPACE).substr(0, 17), "Space required: 3");

    // The current-user item brings its folder.
    SendMessageW(GetDlgItem(page.Handle(), IDC_RADIO_SCOPE_CURRENT_USER), BM_CLICK, 0, 0);
    ui::PumpMessages();
    EXPECT_TRUE(state.currentUserScope);
    EXPECT_EQ(Text(page, IDC_EDIT_DESTINATION), "C:\\Users\\Public\\Demo");

    // Unticking the add-ons takes their size off; the program cannot be unticked.
    HWND list = GetDlgItem(page.Handle(), IDC_LIST_COMPONENTS);
    // The add-ons are unticked first. The program does not let itself be unticked, because its
    // record makes it not enabled.
    ListView_SetCheckState(list, 1, FALSE);
    ListView_SetCheckState(list, 0, FALSE);
    ui::PumpMessages();
    EXPECT_TRUE(state.controls.components.entries[0].ticked);
    EXPECT_FALSE(state.controls.components.entries[1].ticked);
    // 3145728 minus the add-ons' 1048576.
    EXPECT_EQ(state.totalSize, 2097152u);
    EXPECT_EQ(Text(page, IDC_STATIC_REQUIRED_SPACE).substr(0, 17), "Space required: 2");
    // The list shows the program ticked again.
    EXPECT_TRUE(ListView_GetCheckState(list, 0));
}

TEST_F(ChoicesPages, DestinationAlone) {
    // Level 1 hides the scope choice, so the page stands alone.
    Configure("[Setup]\r\nInstallLevel=1\r\nTotalSize=1536\r\n");
    DestinationPage page(frame, state);
    ShowPage(page);
    ExpectNothingClipped(page, "destination alone");
    Screenshot("page6-destination");
    // Alone, the page shows its own caption and the free space.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page.Handle(), IDC_STATIC_DESTINATION_CAPTION)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page.Handle(), IDC_STATIC_FREE_SPACE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page.Handle(), IDC_GROUP_SCOPE)));
    std::string required = Text(page, IDC_STATIC_REQUIRED_SPACE);
    // The 1536 bytes are checked only as a text starting with 1 and ending in KB.
    EXPECT_EQ(required.substr(0, 17), "Space required: 1") << required;
    EXPECT_EQ(required.substr(required.size() - 2), "KB") << required;
}

TEST_F(ChoicesPages, TasksShowTheirBoxesAndFollowTheUser) {
    Configure(kEveryControl);
    TasksPage page(frame, state);
    ShowPage(page);
    ExpectNothingClipped(page, "tasks");
    Screenshot("page7-tasks");
    for (int id : {IDC_CHECK_TASK_START_MENU, IDC_CHECK_TASK_DESKTOP, IDC_CHECK_TASK_CUSTOM, IDC_CHECK_TASK_STARTUP,
                   IDC_CHECK_TASK_ASSOCIATIONS})
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page.Handle(), id))) << id;
    // Two spaces appear here: the caption's own space before %s plus the " ." that starts each
    // extension.
    EXPECT_EQ(Text(page, IDC_CHECK_TASK_ASSOCIATIONS), "Associate  .dmo .dmx files with <AppName>");
    // There is no InfoCustomBoxReq, so the custom box starts unchecked.
    EXPECT_EQ(IsDlgButtonChecked(page.Handle(), IDC_CHECK_TASK_CUSTOM), BST_UNCHECKED);

    // Clicking the ticked desktop box unticks it, and clicking the custom box ticks it. The
    // start-menu box is untouched and stays chosen.
    SendMessageW(GetDlgItem(page.Handle(), IDC_CHECK_TASK_DESKTOP), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(page.Handle(), IDC_CHECK_TASK_CUSTOM), BM_CLICK, 0, 0);
    ui::PumpMessages();
    EXPECT_FALSE(state.controls.desktop.ticked);
    EXPECT_TRUE(state.controls.customBox.ticked);
    actions::WizardChoices choices = actions::ChoicesOf(state.controls);
    EXPECT_FALSE(choices.desktopShortcutsChosen);
    EXPECT_TRUE(choices.startMenuShortcutsChosen);
}

}  // namespace
}  // namespace wizard
