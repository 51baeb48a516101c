// The base of the pages' item editors: a dialog over the main window whose "Help" button and F1
// open the main window's help, as every editor of the builder does.
#pragma once

#include "builder/window/BuilderPage_win.h"

namespace window {

class EditorDialog : public ui::Dialog {
protected:
    explicit EditorDialog(PageHost& host) : host_(host) {}

    PageHost& Host() { return host_; }
    void ShowHelp();

    // "Help" (IDHELP); the editors pass the commands they do not handle here.
    bool OnCommand(int id, int code, HWND control) override;
    // F1 presses "Help".
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    PageHost& host_;
};

}  // namespace window
