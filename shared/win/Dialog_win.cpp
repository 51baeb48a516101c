/*
 * Links a Windows dialog to its C++ object and routes each message to the object's virtual
 * handlers through one static procedure. The link is the object pointer kept in DWLP_USER from
 * WM_INITDIALOG until WM_NCDESTROY. Every handler runs inside Guarded, which holds a thrown
 * exception in a per-thread slot. DoModal, Create and each message delivered by RunMessageLoop or
 * PumpMessages then rethrow it in the caller's code.
 */
#include "shared/win/Dialog.h"

#include <exception>
#include <vector>

#include "shared/text/Text.h"

namespace ui {
namespace {

#if __cpp_exceptions
// An exception thrown by a handler must not cross user32: it is held here until the dialog or the
// message loop has returned to our code, and rethrown there.
thread_local std::exception_ptr pendingError;

template <class Handler>
INT_PTR Guarded(HWND window, bool modal, Handler handler) {
    try {
        return handler();
    } catch (...) {
        // Only the first exception is kept until RethrowDialogError clears it; later ones are
        // dropped. Ending a modal dialog with -1 makes DialogBoxParamW return, so DoModal can
        // rethrow.
        if (!pendingError) pendingError = std::current_exception();
        if (modal) EndDialog(window, -1);
        return FALSE;
    }
}
#else
// Built without exceptions (the shipped engine and uninstaller): a handler cannot throw.
template <class Handler>
INT_PTR Guarded(HWND, bool, Handler handler) {
    return handler();
}
#endif

}  // namespace

Dialog::~Dialog() { Destroy(); }

INT_PTR Dialog::DoModal(HINSTANCE instance, int templateId, HWND owner) {
    // This is set before the window exists, because Guarded reads modal_ on every message,
    // WM_INITDIALOG included. End and Destroy also check it to act only on their own kind of
    // dialog.
    modal_ = true;
    INT_PTR code =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), owner, Procedure, reinterpret_cast<LPARAM>(this));
    // When DialogBoxParamW returns, the window is already gone. WM_NCDESTROY normally clears
    // window_, and this line makes sure it is cleared.
    window_ = nullptr;
    RethrowDialogError();
    return code;
}

bool Dialog::Create(HINSTANCE instance, int templateId, HWND parent) {
    modal_ = false;
    HWND created =
        CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), parent, Procedure, reinterpret_cast<LPARAM>(this));
    // An exception thrown in OnInit during CreateDialogParamW surfaces here, before the caller
    // sees the result.
    RethrowDialogError();
    return created != nullptr;
}

void Dialog::End(INT_PTR code) {
    if (modal_ && window_) EndDialog(window_, code);
}

void Dialog::Destroy() {
    if (!modal_ && window_) DestroyWindow(window_);
}

void Dialog::SetTitle(const std::string& title) { SetWindowTextW(window_, text::Utf8ToWide(title).c_str()); }

std::string Dialog::ItemText(int id) const {
    HWND item = Item(id);
    // The buffer is one longer than the text, to hold the terminating null. A failed read returns
    // 0, and a negative length is clamped to 0, so an empty string results.
    std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(item)) + 1);
    int length = GetWindowTextW(item, buffer.data(), static_cast<int>(buffer.size()));
    return text::WideToUtf8(std::wstring_view(buffer.data(), static_cast<size_t>(length > 0 ? length : 0)));
}

void Dialog::SetItemText(int id, const std::string& text) {
    SetDlgItemTextW(window_, id, text::Utf8ToWide(text).c_str());
}

void Dialog::ApplyFont(HFONT font) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // GW_CHILD and GW_HWNDNEXT walk only the dialog's direct children; windows nested deeper do
    // not get the font.
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

bool Dialog::OnCommand(int, int, HWND) { return false; }
bool Dialog::OnNotify(int, NMHDR*, LRESULT&) { return false; }
// A close is routed through OnCommand as IDCANCEL, so one Cancel handler serves the button, Escape
// and the close box.
void Dialog::OnClose() { SendMessageW(window_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }
bool Dialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_INITDIALOG find DWLP_USER still 0. They have no object and
    // are answered FALSE further on.
    Dialog* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->window_ = window;
    }
    if (!self) return FALSE;
    return Guarded(window, self->modal_, [&] {
        INT_PTR result = self->Dispatch(message, wParam, lParam);
        // The link is undone after the last message, so the window no longer points at the object.
        // With window_ null, End, Destroy and the destructor do nothing to a window that is gone.
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, DWLP_USER, 0);
            self->window_ = nullptr;
        }
        return result;
    });
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInit() ? TRUE : FALSE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (!OnNotify(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), result)) return FALSE;
            // A dialog procedure's return value only says whether the message was handled, so the
            // WM_NOTIFY answer must be stored in DWLP_MSGRESULT.
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
            return TRUE;
        }
        case WM_CLOSE: OnClose(); return TRUE;
        default: {
            INT_PTR result = 0;
            // For other messages the result is returned as is, so a WM_CTLCOLOR... handler can
            // hand back its brush.
            return OnMessage(message, wParam, lParam, result) ? result : FALSE;
        }
    }
}

bool HandleDialogKeys(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    wchar_t className[8] = {};
    // The class name "#32770" marks a standard dialog. Only messages whose root window is one are
    // passed to IsDialogMessageW.
    if (!root || !GetClassNameW(root, className, 8) || lstrcmpW(className, L"#32770") != 0) return false;
    return IsDialogMessageW(root, &msg) != FALSE;
}

namespace {

void Deliver(MSG& msg) {
    if (!HandleDialogKeys(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The rethrow runs after every message, so an exception held during dispatch reaches the
    // caller of the loop.
    RethrowDialogError();
}

}  // namespace

int RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) Deliver(msg);
    // The code passed to WM_QUIT is carried in its wParam. GetMessageW returns -1 on an error,
    // which also ends the loop.
    return static_cast<int>(msg.wParam);
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // A WM_QUIT taken off the queue here would otherwise be lost, so it is posted again
            // with the same code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Deliver(msg);
    }
}

#if __cpp_exceptions
void RethrowDialogError() {
    if (!pendingError) return;
    std::exception_ptr error = pendingError;
    // The slot is cleared before rethrowing, so the next call does not throw the same exception
    // again.
    pendingError = nullptr;
    std::rethrow_exception(error);
}
#else
void RethrowDialogError() {}
#endif

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // 96 is used when there is no screen DC or the device reports no positive value.
    return dpi > 0 ? dpi : 96;
}

}  // namespace ui
