// The prerequisite editor on a real window, a helper thread playing the author: the value field
// follows the condition type, "Add to list", a click on a row, "Change" and "Remove" edit the
// conditions, OK checks the name and the conditions, the "ASP.NET Core 5" preset fills the editor
// after its question, and Edit shows a row and gives it back unchanged.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <thread>

#include "builder/window/PrerequisiteEditorRes.h"
#include "builder/window/PrerequisiteEditor_win.h"
#include "shared/text/Text.h"
#include "tests/support/WindowShot_win.h"

namespace window {
namespace {

using project::PrerequisiteCondition;
using project::PrerequisiteEdit;

HWND WaitForWindow(const wchar_t* title) {
    for (int i = 0; i < 2400; ++i) {
        HWND window = FindWindowW(L"#32770", title);
        if (window && IsWindowVisible(window)) return window;
        Sleep(25);
    }
    return nullptr;
}

std::string Text(HWND dialog, int id) {
    wchar_t buffer[512] = {};
    GetDlgItemTextW(dialog, id, buffer, 512);
    return text::WideToUtf8(buffer);
}

void SetText(HWND dialog, int id, const std::string& value) {
    SetDlgItemTextW(dialog, id, text::Utf8ToWide(value).c_str());
}

// A click handled before it returns; a click that opens a message box is posted instead, so that
// the author's thread can answer the box.
void Click(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
void ClickThenAnswer(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Returns once the dialog's thread is back in its message loop (done with a posted command).
void Sync(HWND dialog) { SendMessageW(dialog, WM_NULL, 0, 0); }

void Choose(HWND dialog, int id, int position) {
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, position, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

int Rows(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageW(dialog, IDC_LIST_PREREQ_CONDITIONS, LVM_GETITEMCOUNT, 0, 0));
}

void SelectRow(HWND dialog, int row) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(dialog, IDC_LIST_PREREQ_CONDITIONS, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

bool ValueEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDC_EDIT_PREREQ_VALUE)) != FALSE; }

bool Focused(HWND dialog, int id) {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    HWND control = GetDlgItem(dialog, id);  // an editable combo box focuses its edit field
    return info.hwndFocus == control || IsChild(control, info.hwndFocus);
}

// Answers the message box that appears with button and returns its text.
std::string Answer(int button) {
    HWND box = WaitForWindow(L"Velmar Installer");
    if (!box) return "<no message>";
    std::string message;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0) {
            wchar_t buffer[256] = {};
            GetWindowTextW(child, buffer, 256);
            message = text::WideToUtf8(buffer);
        }
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    for (int i = 0; i < 400 && IsWindow(box); ++i) Sleep(25);
    return message;
}

class PrerequisiteEditorTest : public ::testing::Test {
protected:
    PrerequisiteEditorTest() {
        texts_.LoadFromText(
            "[TabInfo]\r\n46=Name\r\n47=Command\r\n[Buttons]\r\n0=OK\r\n1=Cancel\r\n2=Help\r\n6=Remove\r\n");
    }

    // Runs the editor with author playing it on a thread of its own; true on OK.
    bool Run(bool adding, const std::function<void(HWND)>& author) {
        std::thread player([&] {
            HWND dialog = WaitForWindow(adding ? L"Add Prerequisite" : L"Edit Prerequisite");
            if (!dialog) return;
            author(dialog);
            // A click is posted: give an OK time to close the dialog before Cancel ends one left open.
            for (int i = 0; i < 300 && IsWindow(dialog); ++i) Sleep(10);
            if (IsWindow(dialog)) Click(dialog, IDCANCEL);
        });
        const bool ok = editor_.Run(GetModuleHandleW(nullptr), nullptr, texts_, adding);
        player.join();
        return ok;
    }

    project::BuilderTexts texts_;
    PrerequisiteEditor editor_{{}};
};

TEST_F(PrerequisiteEditorTest, ConditionsAreEditedAndOkChecksTheInput) {
    editor_.ResetForAdd();
    const bool ok = Run(true, [](HWND d) {
        // The value is enabled only for the comparisons; another type empties it.
        Choose(d, IDC_COMBO_PREREQ_CONDITION, 6);  // 7. Variable greater or equal
        EXPECT_TRUE(ValueEnabled(d));
        SetText(d, IDC_EDIT_PREREQ_VALUE, "2.0");
        Choose(d, IDC_COMBO_PREREQ_CONDITION, 10);  // 11. Registry Key exists
        EXPECT_FALSE(ValueEnabled(d));
        EXPECT_EQ(Text(d, IDC_EDIT_PREREQ_VALUE), "");

        // "Add to list" needs an object.
        SetText(d, IDC_EDIT_PREREQ_OBJECT, "  ");
        Click(d, IDC_BUTTON_PREREQ_ADD_CONDITION);
        EXPECT_EQ(Rows(d), 0);
        EXPECT_TRUE(Focused(d, IDC_EDIT_PREREQ_OBJECT));
        SetText(d, IDC_EDIT_PREREQ_OBJECT, "HKLM\\Software\\Vendor");
        Click(d, IDC_BUTTON_PREREQ_ADD_CONDITION);
        Choose(d, IDC_COMBO_PREREQ_CONDITION, 4);  // 5. File Version greater or equal
        SetText(d, IDC_EDIT_PREREQ_OBJECT, "<WinDir>\\a.dll");
        SetText(d, IDC_EDIT_PREREQ_VALUE, "1.2");
        Click(d, IDC_BUTTON_PREREQ_ADD_CONDITION);
        EXPECT_EQ(Rows(d), 2);

        // A click on a row loads it; "Change" writes the fields back, "Remove" deletes the row.
        SelectRow(d, 0);
        EXPECT_EQ(Selected(d, IDC_COMBO_PREREQ_CONDITION), 10);
        EXPECT_EQ(Text(d, IDC_EDIT_PREREQ_OBJECT), "HKLM\\Software\\Vendor");
        EXPECT_FALSE(ValueEnabled(d));
        SetText(d, IDC_EDIT_PREREQ_OBJECT, "HKLM\\Software\\Other");
        Click(d, IDC_BUTTON_PREREQ_CHANGE_CONDITION);
        SelectRow(d, 1);
        EXPECT_EQ(Text(d, IDC_EDIT_PREREQ_VALUE), "1.2");
        Click(d, IDC_BUTTON_PREREQ_REMOVE_CONDITION);
        EXPECT_EQ(Rows(d), 1);

        // OK: an empty name keeps the editor open with the focus on it.
        SetText(d, IDC_COMBO_PREREQ_NAME, "   ");
        Click(d, IDOK);
        EXPECT_TRUE(IsWindow(d));
        EXPECT_TRUE(Focused(d, IDC_COMBO_PREREQ_NAME));
        SetText(d, IDC_COMBO_PREREQ_NAME, " Vendor Tool ");
        SetText(d, IDC_EDIT_PREREQ_COMMAND, " <SetupTempDir>\\tool.exe /quiet ");
        Choose(d, IDC_COMBO_PREREQ_PLATFORM, 2);
        SendDlgItemMessageW(d, IDC_CHECK_PREREQ_SKIP, BM_SETCHECK, BST_CHECKED, 0);
        testing_support::SaveWindowShot(d, "prerequisite-editor");
        Click(d, IDOK);
    });
    ASSERT_TRUE(ok);
    const PrerequisiteEdit& r = editor_.Result();
    EXPECT_EQ(r.name, "Vendor Tool");
    EXPECT_EQ(r.command, "<SetupTempDir>\\tool.exe /quiet");
    EXPECT_EQ(r.platform, "64-bit");
    EXPECT_EQ(r.match, "All conditions must succeed");
    EXPECT_TRUE(r.skip);
    EXPECT_EQ(r.conditions,
              (std::vector<PrerequisiteCondition>{{"11. Registry Key exists", "HKLM\\Software\\Other", ""}}));

    // Add again: no conditions, the first type; the other fields as the last use left them.
    editor_.ResetForAdd();
    const bool second = Run(true, [](HWND d) {
        EXPECT_EQ(Rows(d), 0);
        EXPECT_EQ(Selected(d, IDC_COMBO_PREREQ_CONDITION), 0);
        EXPECT_EQ(Text(d, IDC_COMBO_PREREQ_NAME), "Vendor Tool");
        // OK without a condition says so and stays open on "Add to list".
        ClickThenAnswer(d, IDOK);
        EXPECT_EQ(Answer(IDOK), "The list of conditions is empty. Add at least one condition.");
        Sync(d);
        EXPECT_TRUE(IsWindow(d));
        EXPECT_TRUE(Focused(d, IDC_BUTTON_PREREQ_ADD_CONDITION));
    });
    EXPECT_FALSE(second);
}

// The preset asks first; Yes replaces the settings and conditions, No leaves them.
TEST_F(PrerequisiteEditorTest, AspNetCore5PresetAfterItsQuestion) {
    editor_.ResetForAdd();
    std::string question;
    const bool ok = Run(true, [&](HWND d) {
        Choose(d, IDC_COMBO_PREREQ_CONDITION, 2);
        SetText(d, IDC_EDIT_PREREQ_OBJECT, "C:\\kept");
        Click(d, IDC_BUTTON_PREREQ_ADD_CONDITION);
        SendDlgItemMessageW(d, IDC_COMBO_PREREQ_NAME, CB_SETCURSEL, 1, 0);
        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_COMBO_PREREQ_NAME, CBN_SELCHANGE), 0);
        EXPECT_EQ(Answer(IDNO), "Add default settings for ASP.NET Core 5?");
        Sync(d);
        EXPECT_EQ(Rows(d), 1);
        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_COMBO_PREREQ_NAME, CBN_SELCHANGE), 0);
        question = Answer(IDYES);
        Sync(d);
        EXPECT_EQ(Rows(d), 2);
        EXPECT_EQ(Selected(d, IDC_COMBO_PREREQ_MATCH), 1);
        Click(d, IDOK);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(question, "Add default settings for ASP.NET Core 5?");
    PrerequisiteEdit expected = editor_.Result();
    project::ApplyAspNetCore5Preset(expected);
    expected.name = "ASP.NET Core 5";
    EXPECT_EQ(editor_.Result(), expected);
}

// Edit shows the row under the Edit title and OK gives it back as it was.
TEST_F(PrerequisiteEditorTest, EditShowsTheRow) {
    const PrerequisiteEdit row{"Tool",
                               "MSGC(Install it from https://example.com/tool)",
                               "32-bit",
                               "At least one condition must succeed",
                               true,
                               {{"13. Registry Value exists", "64HKLM\\Software\\V\\Name", ""},
                                {"17. Registry Value greater or equal", "HKCU\\S\\Version", "2.5"}}};
    editor_.Fill(row);
    const bool ok = Run(false, [](HWND d) {
        EXPECT_EQ(Text(d, IDC_COMBO_PREREQ_NAME), "Tool");
        EXPECT_EQ(Selected(d, IDC_COMBO_PREREQ_PLATFORM), 1);
        EXPECT_EQ(Rows(d), 2);
        Click(d, IDOK);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(editor_.Result(), row);
}

}  // namespace
}  // namespace window
