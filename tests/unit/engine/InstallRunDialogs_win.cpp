// The overwrite question as a dialog: each of its four buttons gives its answer, and closing the
// dialog (close box or Escape) gives "closed without an answer". A helper thread plays the user.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "engine/actions/InstallRunDialogs_win.h"
#include "engine/actions/OverwriteQuestionRes.h"
#include "engine/core/RunState.h"

namespace actions {
namespace {

// Waits for the question, checks its text, then sends it this message.
void PlayUser(UINT message, WPARAM wParam) {
    for (int i = 0; i < 400; ++i) {
        HWND window = FindWindowW(L"#32770", L"Setup");
        if (window && IsWindowVisible(window)) {
            wchar_t text[64] = {};
            GetDlgItemTextW(window, IDC_STATIC_QUESTION, text, 64);
            EXPECT_STREQ(text, L"Replace C:\\App\\a.txt?");
            PostMessageW(window, message, wParam, 0);
            return;
        }
        Sleep(25);
    }
    ADD_FAILURE() << "no question";
}

TEST(InstallRunDialogs, OverwriteQuestionAnswers) {
    engine::RunState state;
    state.windowTitle = "Setup";
    DialogInstallUi ui(state, nullptr);
    struct Case {
        UINT message;
        WPARAM wParam;
        OverwriteAnswer answer;
    } cases[] = {{WM_COMMAND, MAKEWPARAM(IDC_BUTTON_YES, BN_CLICKED), OverwriteAnswer::Yes},
                 {WM_COMMAND, MAKEWPARAM(IDC_BUTTON_NO, BN_CLICKED), OverwriteAnswer::No},
                 {WM_COMMAND, MAKEWPARAM(IDC_BUTTON_NO_TO_ALL, BN_CLICKED), OverwriteAnswer::NoToAll},
                 {WM_COMMAND, MAKEWPARAM(IDC_BUTTON_YES_TO_ALL, BN_CLICKED), OverwriteAnswer::YesToAll},
                 {WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), OverwriteAnswer::Closed},
                 {WM_CLOSE, 0, OverwriteAnswer::Closed}};
    for (const Case& c : cases) {
        std::thread user(PlayUser, c.message, c.wParam);
        EXPECT_EQ(ui.AskOverwrite("Replace C:\\App\\a.txt?"), c.answer) << c.message << " " << LOWORD(c.wParam);
        user.join();
    }
}

// A failed action's boxes are titled "Setup" and show the message; the question's Yes goes on and
// its No declines, the error box only has to be closed.
TEST(InstallRunDialogs, ActionErrorBoxes) {
    engine::RunState state;
    DialogInstallUi ui(state, nullptr);
    auto answer = [](WPARAM button) {
        for (int i = 0; i < 400; ++i) {
            HWND window = FindWindowW(L"#32770", L"Setup");
            if (window && IsWindowVisible(window)) {
                wchar_t text[64] = {};
                GetDlgItemTextW(window, 0xFFFF, text, 64);  // a message box's text
                EXPECT_STREQ(text, L"Registry value failed");
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                return;
            }
            Sleep(25);
        }
        ADD_FAILURE() << "no box";
    };
    for (auto [button, goOn] : {std::pair{IDYES, true}, {IDNO, false}}) {
        std::thread user(answer, button);
        EXPECT_EQ(ui.AskContinueAfterActionError("Registry value failed"), goOn) << button;
        user.join();
    }
    std::thread user(answer, IDOK);
    ui.ShowActionError("Registry value failed");
    user.join();
}

}  // namespace
}  // namespace actions
