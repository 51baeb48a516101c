// The overwrite question as a window: each of its four buttons gives its answer, and closing the
// window gives "closed without an answer". A helper thread plays the user.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "engine/actions/InstallRunDialogs_win.h"
#include "engine/core/RunState.h"

namespace actions {
namespace {

// Waits for the question window, then clicks the button with this id (0: closes the window).
void PlayUser(int buttonId) {
    for (int i = 0; i < 200; ++i) {
        if (HWND window = FindWindowW(L"VelmarOverwriteQuestion", nullptr)) {
            if (buttonId)
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
            else
                PostMessageW(window, WM_CLOSE, 0, 0);
            return;
        }
        Sleep(25);
    }
}

TEST(InstallRunDialogs, OverwriteQuestionButtons) {
    engine::RunState state;
    state.windowTitle = "Setup";
    DialogInstallUi ui(state, nullptr);
    struct Case {
        int button;
        OverwriteAnswer answer;
    } cases[] = {{100, OverwriteAnswer::Yes},
                 {101, OverwriteAnswer::No},
                 {102, OverwriteAnswer::NoToAll},
                 {103, OverwriteAnswer::YesToAll},
                 {0, OverwriteAnswer::Closed}};
    for (const Case& c : cases) {
        std::thread user(PlayUser, c.button);
        EXPECT_EQ(ui.AskOverwrite("Replace C:\\App\\a.txt?"), c.answer) << c.button;
        user.join();
    }
}

}  // namespace
}  // namespace actions
