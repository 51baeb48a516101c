/*
 * Gives every item editor a "Help" button and an F1 response that both open the main window's
 * help.
 */
#include "builder/window/EditorDialog_win.h"

#include "builder/window/MainWindowRes.h"

namespace window {

// Sends the help-topics menu command to the owner, as if it had been chosen from the main window's
// menu.
void EditorDialog::ShowHelp() { SendMessageW(host_.OwnerWindow(), WM_COMMAND, MAKEWPARAM(IDM_HELP_TOPICS, 0), 0); }

bool EditorDialog::OnCommand(int id, int code, HWND control) {
    // Only a click on IDHELP is handled here; other commands go on to the base dialog.
    if (id == IDHELP && code == BN_CLICKED) {
        ShowHelp();
        return true;
    }
    return ui::Dialog::OnCommand(id, code, control);
}

bool EditorDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // WM_HELP is the message F1 produces. Answering TRUE marks it handled.
    if (message == WM_HELP) {
        ShowHelp();
        result = TRUE;
        return true;
    }
    return ui::Dialog::OnMessage(message, wParam, lParam, result);
}

}  // namespace window
