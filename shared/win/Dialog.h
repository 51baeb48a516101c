// A dialog laid out in a resource template (.rc file, dialog units, a ...Res.h of control ids) and
// driven by a C++ object. The static procedure stores `this` at WM_INITDIALOG and hands each message
// to the virtual handlers below. Usable modal (DoModal: runs its own loop until End) or modeless
// (Create: a top-level window, or a child page when the template has WS_CHILD).
//
// No exception crosses back into user32: one thrown by a handler is caught at the procedure, the
// dialog is ended (modal) and the exception is rethrown from DoModal or from RethrowDialogError(),
// which message loops of modeless dialogs call after dispatching. (Built without exceptions, as the
// engine and the uninstaller are, there is nothing to hold.)
//
// Texts are UTF-8; the W APIs are called at the boundary. For *_win.cpp files only.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class Dialog {
public:
    Dialog() = default;
    virtual ~Dialog();  // destroys a modeless window that is still open
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Shows the dialog modally over owner (disabled meanwhile); returns the code given to End, or
    // -1 when the template could not be loaded.
    INT_PTR DoModal(HINSTANCE instance, int templateId, HWND owner);
    // Creates the dialog modeless; false when the template could not be loaded.
    bool Create(HINSTANCE instance, int templateId, HWND parent);
    // Ends a modal dialog with this code.
    void End(INT_PTR code);
    // Destroys a modeless dialog (the destructor does it too).
    void Destroy();

    HWND Handle() const { return window_; }
    HWND Item(int id) const { return GetDlgItem(window_, id); }

    void SetTitle(const std::string& title);
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text);
    // Sends WM_SETFONT to the dialog and each of its controls (not redrawn until shown).
    void ApplyFont(HFONT font);

protected:
    // WM_INITDIALOG; return true to let the system focus the first tab stop, false after SetFocus.
    virtual bool OnInit() { return true; }
    // WM_COMMAND from a control, a menu or an accelerator; true when handled.
    virtual bool OnCommand(int id, int code, HWND control);
    // WM_NOTIFY; true when handled, with result as the message's answer.
    virtual bool OnNotify(int id, NMHDR* header, LRESULT& result);
    // WM_CLOSE (the close box, Alt+F4); default: as Escape (IDCANCEL).
    virtual void OnClose();
    // Any other message; true when handled, with result as the procedure's return value (TRUE, or
    // the brush of a WM_CTLCOLOR... answer).
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool modal_ = false;
};

// Lets the dialog manager handle a message for a window inside a dialog (Tab, Enter, Escape,
// mnemonics across the dialog and its child pages); true when it did, and the message is done.
// Message loops call it before TranslateMessage.
bool HandleDialogKeys(MSG& msg);

// The message loop of modeless dialogs: runs until WM_QUIT and returns its code.
int RunMessageLoop();
// Lets pending messages of this thread run (dialog keys included) and returns; a WM_QUIT is put
// back for the message loop that waits for it.
void PumpMessages();

// Rethrows the first exception a dialog procedure of this thread caught since the last call.
void RethrowDialogError();

// The screen's dots per inch (96 when unknown) and pixels at 96 dpi scaled to it.
int ScreenDpi();
inline int ScaleForDpi(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

}  // namespace ui
