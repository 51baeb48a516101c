/*
 * Base behaviour shared by every wizard page: creating the window from its template, scaling its
 * controls into the frame's page area, giving it the frame's font, and painting its full or header
 * panel. CreateFromTemplate runs the creation steps in a fixed order. OnMessage then paints the
 * panel when the background is erased, and lets the labels that sit on the panel draw
 * transparently over it. Bold title fonts made by UseTitleFont are kept in a list that outlives
 * the window. DrawPicture is the one drawing routine used for both the wizard picture and the
 * header picture.
 */
#include "engine/wizard/Page_win.h"

#include <vector>

#include "engine/wizard/PageRes.h"
#include "shared/win/ScopedHandle.h"

namespace wizard {
namespace {

// The header picture's place in the band in pixels at 96 dots per inch.
constexpr int kHeaderPictureX = 1, kHeaderPictureY = 1, kHeaderPictureWidth = 498, kHeaderPictureHeight = 55;

// GdiTransparentBlt is looked up: the engine imports only what every supported Windows has.
using TransparentBltFunction = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

}  // namespace

void DrawPicture(HDC dc, HBITMAP picture, const RECT& to, const PictureLook& look) {
    if (!picture) return;
    BITMAP info{};
    // A handle that is not a bitmap fails here and nothing is drawn.
    if (!GetObjectW(picture, sizeof info, &info)) return;
    // The box is relative to the place's top-left corner, so it is offset by to.left and to.top
    // below.
    PictureBox box = FitPicture(info.bmWidth, info.bmHeight, to.right - to.left, to.bottom - to.top, look);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture);
    // Saving the DC lets RestoreDC undo both the clip and the stretch mode, so later painting on
    // the same DC is not clipped to the picture.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, to.left, to.top, to.right, to.bottom);
    SetStretchBltMode(dc, HALFTONE);
    // Looked up once per process; it stays null where gdi32 has no such export.
    static auto transparentBlt = reinterpret_cast<TransparentBltFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "GdiTransparentBlt")));
    // The colour left out is the bottom-left pixel (0, height - 1). Without GdiTransparentBlt the
    // picture is copied opaque.
    if (look.transparent && transparentBlt)
        transparentBlt(dc, to.left + box.x, to.top + box.y, box.width, box.height, memory, 0, 0, info.bmWidth,
                       info.bmHeight, GetPixel(memory, 0, info.bmHeight - 1));
    else
        StretchBlt(dc, to.left + box.x, to.top + box.y, box.width, box.height, memory, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
    RestoreDC(dc, saved);
    // The memory DC gets its original bitmap back before it is deleted, so the picture is no
    // longer selected into it.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// A control does not take ownership of a font sent with WM_SETFONT, so the page keeps every title
// font it made alive as long as itself.
struct Page::Fonts {
    std::vector<sys::GdiObject<HFONT>> owned;
};

Page::Page(WizardFrame& frame, int number, Panel panel)
    : frame_(frame), number_(number), panel_(panel), fonts_(std::make_unique<Fonts>()) {}

// The window goes before the fonts it uses.
Page::~Page() { Destroy(); }

// False only when the dialog cannot be created. The controls are scaled before the font is
// applied, and the header title is made bold at the frame font's own size.
bool Page::CreateFromTemplate(int templateId) {
    if (!ui::Dialog::Create(Frame().Instance(), templateId, Frame().Handle())) return false;
    FitToPageArea();
    if (HFONT font = Frame().Font()) ApplyFont(font);
    if (panel_ == Panel::Header) UseTitleFont(IDC_STATIC_HEADER_TITLE, 0);
    return true;
}

// The template's dialog units depend on the system's dialog font; the page's design is the page area
// itself, so every control is scaled by the ratio of the page area to the template's size.
void Page::FitToPageArea() {
    // Straight after creation, the client rectangle is the template's size in pixels under the
    // system dialog font.
    RECT designed{};
    GetClientRect(Handle(), &designed);
    RECT area = Frame().PageArea();
    // An empty template would divide by zero, so the controls are then left unscaled.
    if (designed.right <= 0 || designed.bottom <= 0) return;
    // Edges are scaled rather than widths, so controls that touch in the template still touch. For
    // example, a 300×200 template in a 600×300 area sends an edge at x 10 to 20 and one at y 40 to
    // 60.
    auto scaleX = [&](LONG x) { return MulDiv(x, area.right - area.left, designed.right); };
    auto scaleY = [&](LONG y) { return MulDiv(y, area.bottom - area.top, designed.bottom); };
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        // Turns the child's screen rectangle into page client coordinates.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
        MoveWindow(child, scaleX(r.left), scaleY(r.top), scaleX(r.right) - scaleX(r.left),
                   scaleY(r.bottom) - scaleY(r.top), FALSE);
    }
    // The page is moved last and without repaint, because it is still hidden.
    MoveWindow(Handle(), area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
}

void Page::Show() { Frame().ShowPage(Handle()); }

void Page::Focus() { Frame().FocusButton(WizardFrame::Button::Next); }

void Page::FocusItem(int id) {
    // TRUE tells WM_NEXTDLGCTL that wParam is a window handle. The message goes to the frame, so
    // focus moves through the frame's dialog handling.
    SendMessageW(Frame().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
}

void Page::UseAccelerators(int id, bool accelerators) {
    HWND label = Item(id);
    LONG_PTR style = GetWindowLongPtrW(label, GWL_STYLE);
    // SS_NOPREFIX shows "&" as it is; without it, "&" underlines the next letter.
    SetWindowLongPtrW(label, GWL_STYLE, accelerators ? style & ~SS_NOPREFIX : style | SS_NOPREFIX);
}

void Page::ShowItem(int id, bool shown) { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }

void Page::SetHeader(const std::string& title, const std::string& text) {
    SetLabel(IDC_STATIC_HEADER_TITLE, title);
    SetLabel(IDC_STATIC_HEADER_TEXT, text);
}

// A transparent label draws no background of its own. The page under the old text is therefore
// invalidated with erase, which repaints the panel through WM_ERASEBKGND, and then the label is
// redrawn.
void Page::SetLabel(int id, const std::string& text) {
    SetItemText(id, text);
    HWND control = Item(id);
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(Handle(), &r, TRUE);
    InvalidateRect(control, nullptr, TRUE);
}

// pointSize 0: the size of the frame's font.
void Page::UseTitleFont(int id, int pointSize) {
    // Starts from the frame font's LOGFONT, so the title keeps its face. Without a frame font no
    // title font is made.
    LOGFONTW look{};
    if (!Frame().Font() || !GetObjectW(Frame().Font(), sizeof look, &look)) return;
    look.lfWeight = FW_BOLD;
    // A negative lfHeight is a character height in pixels. For example, 12 points at 144 dpi gives
    // -24.
    if (pointSize > 0) look.lfHeight = -MulDiv(pointSize, Frame().Dpi(), 72);
    sys::GdiObject<HFONT> font(CreateFontIndirectW(&look));
    if (!font) return;
    SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    // Kept until the page goes, because the control now draws with it.
    fonts_->owned.push_back(std::move(font));
}

// On the full panel every static control draws over the panel. On the header panel only the band's
// title and text do; the rest keep their default colours.
bool Page::DrawsOverPanel(HWND control) const {
    if (panel_ == Panel::Full) return true;
    int id = GetDlgCtrlID(control);
    return id == IDC_STATIC_HEADER_TITLE || id == IDC_STATIC_HEADER_TEXT;
}

void Page::PaintPanel(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    if (panel_ == Panel::Full) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        DrawPicture(dc, Frame().WizardPicture(), client, Frame().PictureSettings());
        return;
    }
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    PaintHeaderBand(dc);
}

void Page::PaintHeaderBand(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    // All band measures are 96-dpi pixels put through the frame's Scale.
    int bandHeight = Frame().Scale(kBandHeight);
    RECT band{client.left, client.top, client.right, bandHeight};
    FillRect(dc, &band, GetSysColorBrush(COLOR_WINDOW));
    RECT picture{Frame().Scale(kHeaderPictureX), Frame().Scale(kHeaderPictureY),
                 Frame().Scale(kHeaderPictureX + kHeaderPictureWidth),
                 Frame().Scale(kHeaderPictureY + kHeaderPictureHeight)};
    DrawPicture(dc, Frame().HeaderPicture(), picture, Frame().PictureSettings());
    // A 2-pixel strip at the band's bottom whose top edge is drawn etched.
    RECT line{client.left, bandHeight, client.right, bandHeight + 2};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

bool Page::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        // Returning TRUE marks the background as erased, so the default grey fill does not cover
        // the panel.
        case WM_ERASEBKGND:
            PaintPanel(reinterpret_cast<HDC>(wParam));
            result = TRUE;
            return true;
        case WM_CTLCOLORSTATIC:
            if (!DrawsOverPanel(reinterpret_cast<HWND>(lParam))) return false;
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            // A null brush together with transparent mode lets the panel show through the label.
            // Controls not over the panel fall through to default handling.
            result = reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
            return true;
    }
    return false;
}

}  // namespace wizard
