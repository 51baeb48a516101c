/*
 * Draws owner-drawn link buttons and subclasses them so that Enter clicks them. The original
 * window procedure is kept in a window property, restored on WM_NCDESTROY.
 */
#include "engine/wizard/LinkButton_win.h"

#include <algorithm>
#include <string>

namespace wizard {

void DrawLinkButton(const DRAWITEMSTRUCT& item, COLORREF color, bool accelerators) {
    HWND button = item.hwndItem;
    HDC dc = item.hDC;
    // The parent paints what lies below the button, moved to the button's place.
    HWND parent = GetParent(button);
    POINT origin{0, 0};
    // Shifts the DC origin by the button's offset inside the parent, so the parent's erase paints
    // exactly the part that lies under the button. The origin is then put back.
    MapWindowPoints(button, parent, &origin, 1);
    POINT saved{};
    OffsetWindowOrgEx(dc, origin.x, origin.y, &saved);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetWindowOrgEx(dc, saved.x, saved.y, nullptr);

    // Room for the terminator; the string is then cut to the number of characters actually copied.
    std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(button, caption.data(), static_cast<int>(caption.size()))));
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text = item.rcItem;
    // Without accelerators, DT_NOPREFIX prints "&" as it is.
    UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | (accelerators ? 0u : DT_NOPREFIX);
    // When keyboard cues are off, the accelerator underline is hidden while "&" still marks the
    // key.
    if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format | DT_CALCRECT);
    // Measures the text, then clips it to the button's right edge, so the focus rectangle
    // surrounds the text rather than the whole button.
    text.right = std::min(text.right, item.rcItem.right);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT) && !caption.empty()) {
        InflateRect(&text, 1, 0);
        DrawFocusRect(dc, &text);
    }
    SelectObject(dc, oldFont);
}

namespace {

// Name of the property that holds the button's original window procedure.
constexpr wchar_t kButtonProcedure[] = L"VelmarLinkButtonProcedure";

LRESULT CALLBACK LinkProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    auto buttonProcedure = reinterpret_cast<WNDPROC>(GetPropW(button, kButtonProcedure));
    auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
    switch (message) {
        case WM_GETDLGCODE:
            // For WM_GETDLGCODE, lParam is the key message. Asking for Enter's WM_KEYDOWN keeps
            // the dialog manager from sending it to the default button.
            if (keyMessage && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN)
                return CallWindowProcW(buttonProcedure, button, message, wParam, lParam) | DLGC_WANTMESSAGE;
            break;
        case WM_KEYDOWN:
            if (wParam != VK_RETURN) break;
            // Sends the same BN_CLICKED notification that a real click sends to the parent.
            SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return 0;
        case WM_NCDESTROY:
            // Puts the original procedure back and drops the property before the window goes away.
            SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProcedure));
            RemovePropW(button, kButtonProcedure);
            break;
    }
    return CallWindowProcW(buttonProcedure, button, message, wParam, lParam);
}

}  // namespace

void MakeLinkButton(HWND button) {
    // A null button, or one that is already subclassed, is left alone, so LinkProcedure never ends
    // up chained onto itself.
    if (!button || GetPropW(button, kButtonProcedure)) return;
    SetPropW(button, kButtonProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(button, GWLP_WNDPROC)));
    SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LinkProcedure));
}

}  // namespace wizard
