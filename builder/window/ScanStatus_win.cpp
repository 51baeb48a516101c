#include "builder/window/ScanStatus_win.h"

#include <commctrl.h>

#include "shared/text/Text.h"

namespace window {
namespace {

void SetStatusText(HWND statusBar, const std::wstring& text) {
    SendMessageW(statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    UpdateWindow(statusBar);
}

}  // namespace

void ScanStatus::Report(size_t found, bool done) {
    if (done) {
        if (!scanning_) return;
        SetCursor(previousCursor_);
        if (counted_) SetStatusText(statusBar_, idleText_);
        scanning_ = counted_ = false;
        return;
    }
    if (!scanning_) {
        scanning_ = true;
        previousCursor_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    }
    if (found == 0 || !statusBar_) return;
    if (!counted_) {
        const LRESULT length = SendMessageW(statusBar_, SB_GETTEXTLENGTHW, 0, 0);
        idleText_.assign(LOWORD(length) + 1, L'\0');
        SendMessageW(statusBar_, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(idleText_.data()));
        idleText_.resize(LOWORD(length));
        counted_ = true;
    }
    SetStatusText(statusBar_,
                  text::Utf8ToWide(texts_.Get("Build", 17, "Checking files...") + " " + std::to_string(found)));
    // Looking at the queue without taking anything from it (no removal, a filter that matches no
    // input) tells Windows the window still answers, so it is not shown as "Not Responding".
    MSG message;
    PeekMessageW(&message, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE);
}

}  // namespace window
