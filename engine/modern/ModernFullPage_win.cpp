#include "engine/modern/ModernFullPage_win.h"

#include "engine/wizard/PageRes.h"

namespace modern {
namespace {

// In pixels at 96 dots per inch: the title's place in the band (where the inner pages' header
// title starts) and the body's margin on both sides.
constexpr int kTitleX = 24, kTitleY = 5, kBodyMargin = 40;

RECT RectIn(HWND control, HWND page) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void SpreadOverBody(wizard::WizardFrame& frame, HWND page) {
    RECT client{};
    GetClientRect(page, &client);
    HWND title = GetDlgItem(page, IDC_STATIC_FULL_TITLE);
    // The column's edges are those of the page's text; the body's are the margins.
    RECT column = RectIn(GetDlgItem(page, IDC_STATIC_FULL_TEXT), page);
    int left = frame.Scale(kBodyMargin) - column.left;
    int right = client.right - frame.Scale(kBodyMargin) - column.right;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == title) continue;
        RECT r = RectIn(child, page);
        MoveWindow(child, r.left + left, r.top, r.right + right - r.left - left, r.bottom - r.top, FALSE);
    }
    int bandHeight = frame.Scale(wizard::Page::kBandHeight);
    MoveWindow(title, frame.Scale(kTitleX), frame.Scale(kTitleY), client.right - 2 * frame.Scale(kTitleX),
               bandHeight - frame.Scale(kTitleY) - 2, FALSE);
}

}  // namespace modern
