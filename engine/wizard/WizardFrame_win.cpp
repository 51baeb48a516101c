/*
 * Builds and runs the wizard's frame window. Create makes the default font before the dialog
 * exists, so OnInit can apply it. Layout then sizes the window from fixed 96-dpi pixel values
 * scaled to the screen and centres it in the work area. Button presses, Enter, Escape and the
 * close box go through OnCommand and Click to the owner's callbacks. Resources owns the GDI
 * objects, and WM_DESTROY ends the message loop with the code Close stored, except when the
 * destructor tears the window down.
 */
#include "engine/wizard/WizardFrame_win.h"

#include "engine/wizard/LinkButton_win.h"
#include "engine/wizard/WizardFrameRes.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"

namespace wizard {
namespace {

// A private message, posted once by RequestFirstActivation and turned into a call to
// onFirstActivation.
constexpr UINT kFirstActivationMessage = WM_APP + 1;
// The frame's geometry in pixels at 96 dots per inch.
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 362;
constexpr int kPageHeight = 314;
// Used unscaled, so the separator line stays two pixels high at any resolution.
constexpr int kSeparatorHeight = 2;
constexpr int kButtonY = 328, kButtonWidth = 75, kButtonHeight = 23;
constexpr int kBackX = 256, kNextX = 334, kCancelX = 415;
constexpr int kPrintX = 40, kPrintY = 331, kPrintWidth = 150, kPrintHeight = 16;
constexpr int kDefaultPointSize = 8;
constexpr wchar_t kDefaultFontName[] = L"Verdana";

HFONT MakeFont(const std::wstring& name, int pointSize, int dpi) {
    LOGFONTW font{};
    // A negative height asks for the character height. Example: 8 points at 96 dpi gives MulDiv(8,
    // 96, 72) = 11, so -11; at 144 dpi it gives -16.
    font.lfHeight = -MulDiv(pointSize, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Longer names are cut to fit the fixed face-name buffer, terminator included.
    lstrcpynW(font.lfFaceName, name.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

}  // namespace

struct WizardFrame::Resources {
    sys::GdiObject<HFONT> font;
    sys::GdiObject<HBITMAP> wizardPicture;
    sys::GdiObject<HBITMAP> headerPicture;
};

WizardFrame::WizardFrame() : resources_(std::make_unique<Resources>()) {}

// The window goes before the font it uses; no loop waits for it any more.
WizardFrame::~WizardFrame() {
    // Keeps WM_DESTROY from posting WM_QUIT when the owner destroys the frame rather than Close.
    quitOnDestroy_ = false;
    Destroy();
}

bool WizardFrame::Create(HINSTANCE instance) {
    instance_ = instance;
    dpi_ = ui::ScreenDpi();
    // Made before the dialog so that OnInit finds a font to apply; if creation fails, the dialog
    // keeps its own font.
    resources_->font.Reset(MakeFont(kDefaultFontName, kDefaultPointSize, dpi_));
    return ui::Dialog::Create(instance, IDD_WIZARD_FRAME, nullptr);
}

bool WizardFrame::OnInit() {
    // Makes Next the default button, the one Enter presses.
    SendMessageW(Handle(), DM_SETDEFID, IDC_BUTTON_NEXT, 0);
    if (resources_->font) ApplyFont(resources_->font.Get());
    Layout();
    return true;
}

// The exact client size and the buttons' places; the resource's dialog units depend on the font.
void WizardFrame::Layout() {
    HWND window = Handle();
    RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    // Turns the wanted client size into a window size for the current styles, so the client area
    // is exactly 500 x 362 scaled.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    int width = r.right - r.left, height = r.bottom - r.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area, which leaves out the taskbar. Example: with a 1920 x 1040 work
    // area at 0,0 and a 516 x 401 window, the window goes to x 702 and y 319.
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(Item(IDC_STATIC_SEPARATOR), 0, Scale(kPageHeight), Scale(kClientWidth), kSeparatorHeight, FALSE);
    auto place = [&](int id, int x) {
        MoveWindow(Item(id), Scale(x), Scale(kButtonY), Scale(kButtonWidth), Scale(kButtonHeight), FALSE);
    };
    MoveWindow(Item(IDC_BUTTON_PRINT), Scale(kPrintX), Scale(kPrintY), Scale(kPrintWidth), Scale(kPrintHeight), FALSE);
    // Prepares the Print control as a link, which OnMessage draws.
    MakeLinkButton(Item(IDC_BUTTON_PRINT));
    place(IDC_BUTTON_BACK, kBackX);
    place(IDC_BUTTON_NEXT, kNextX);
    place(IDC_BUTTON_CANCEL, kCancelX);
}

HWND WizardFrame::ButtonHandle(Button button) const {
    switch (button) {
        case Button::Back: return Item(IDC_BUTTON_BACK);
        case Button::Next: return Item(IDC_BUTTON_NEXT);
        // Any other value maps to Cancel.
        default: return Item(IDC_BUTTON_CANCEL);
    }
}

void WizardFrame::SetButtonText(Button button, const std::string& caption) {
    SetWindowTextW(ButtonHandle(button), text::Utf8ToWide(caption).c_str());
}

void WizardFrame::EnableButton(Button button, bool enabled) { EnableWindow(ButtonHandle(button), enabled); }
void WizardFrame::ShowButton(Button button, bool shown) { ShowWindow(ButtonHandle(button), shown ? SW_SHOW : SW_HIDE); }

void WizardFrame::FocusButton(Button button) {
    // Passing the handle with lParam TRUE lets the dialog manager move the focus and update the
    // default-button look.
    SendMessageW(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ButtonHandle(button)), TRUE);
}

void WizardFrame::ShowPrintLink(const std::string& caption) {
    SetItemText(IDC_BUTTON_PRINT, caption);
    ShowWindow(Item(IDC_BUTTON_PRINT), caption.empty() ? SW_HIDE : SW_SHOW);
}

RECT WizardFrame::PageArea() const { return RECT{0, 0, Scale(kClientWidth), Scale(kPageHeight)}; }

void WizardFrame::ShowPage(HWND page) {
    // Hides the previous page only when a different one replaces it; a nullptr page hides the
    // current one and leaves none.
    if (page_ && page_ != page) ShowWindow(page_, SW_HIDE);
    page_ = page;
    if (!page) return;
    RECT area = PageArea();
    // HWND_TOP puts the page first in the frame's Tab order, ahead of the buttons.
    SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_SHOWWINDOW);
}

void WizardFrame::SetFont(const std::string& name, int pointSize) {
    HFONT font = MakeFont(text::Utf8ToWide(name), pointSize, dpi_);
    if (!font) return;
    // The new font is applied before Reset releases the old one, so no control keeps using a
    // deleted font.
    ApplyFont(font);
    resources_->font.Reset(font);
    InvalidateRect(Handle(), nullptr, TRUE);
}

HFONT WizardFrame::Font() const { return resources_->font.Get(); }

void WizardFrame::MoveOffScreen() {
    // Puts the window's left edge at the primary screen's width, just past its right border, and
    // keeps the size.
    SetWindowPos(Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WizardFrame::Show() {
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
}

void WizardFrame::Hide() { ShowWindow(Handle(), SW_HIDE); }

void WizardFrame::Close(int code) {
    // Stored before Destroy because WM_DESTROY posts it as the WM_QUIT code.
    quitCode_ = code;
    Destroy();
}

bool WizardFrame::LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap) {
    auto load = [](const std::string& path, sys::GdiObject<HBITMAP>& out) {
        // A missing file leaves the picture held before and counts as success.
        if (!fs::FileExists(path)) return true;
        out.Reset(static_cast<HBITMAP>(LoadImageW(nullptr, text::Utf8ToWide(path).c_str(), IMAGE_BITMAP, 0, 0,
                                                  LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
        return out.IsValid();
    };
    // If the wizard picture fails to load, the header picture is not tried.
    return load(wizardBitmap, resources_->wizardPicture) && load(headerBitmap, resources_->headerPicture);
}

HBITMAP WizardFrame::WizardPicture() const { return resources_->wizardPicture.Get(); }
HBITMAP WizardFrame::HeaderPicture() const { return resources_->headerPicture.Get(); }
// Reset releases the header picture held before.
void WizardFrame::SetHeaderPicture(HBITMAP picture) { resources_->headerPicture.Reset(picture); }

void WizardFrame::RequestFirstActivation() {
    // Later calls do nothing, so the first activation is posted at most once.
    if (activationRequested_) return;
    activationRequested_ = true;
    PostMessageW(Handle(), kFirstActivationMessage, 0, 0);
}

int WizardFrame::RunMessageLoop() { return ui::RunMessageLoop(); }

void WizardFrame::PumpMessages() { ui::PumpMessages(); }

// A disabled or hidden button ignores Enter and the accelerator keys that reach it as commands.
void WizardFrame::Click(Button button) {
    HWND handle = ButtonHandle(button);
    // Checked here because Enter and accelerator keys reach OnCommand even when the button is
    // disabled or hidden.
    if (!IsWindowEnabled(handle) || !(GetWindowLongPtrW(handle, GWL_STYLE) & WS_VISIBLE)) return;
    // Cancel goes to onCloseRequest, which decides whether to close; Back and Next go to onButton.
    if (button == Button::Cancel) {
        if (onCloseRequest) onCloseRequest();
    } else if (onButton) {
        onButton(button);
    }
}

bool WizardFrame::OnCommand(int id, int, HWND) {
    switch (id) {
        case IDC_BUTTON_BACK: Click(Button::Back); return true;
        // The dialog manager sends IDOK for Enter and IDCANCEL for Escape.
        case IDOK:
        case IDC_BUTTON_NEXT: Click(Button::Next); return true;
        case IDCANCEL:
            // With escapeCloses_ set, the request skips Click, so it works while Cancel is hidden
            // or disabled.
            if (escapeCloses_ && onCloseRequest)
                onCloseRequest();
            else
                Click(Button::Cancel);
            return true;
        case IDC_BUTTON_CANCEL: Click(Button::Cancel); return true;
        case IDC_BUTTON_PRINT:
            if (onPrint) onPrint();
            return true;
    }
    return false;
}

void WizardFrame::OnClose() {
    // Without an owner's callback, the close box destroys the window directly.
    if (onCloseRequest)
        onCloseRequest();
    else
        Destroy();
}

// The Print link: drawn as a link, with a hand cursor.
bool WizardFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_DRAWITEM:
            if (wParam != IDC_BUTTON_PRINT) return false;
            DrawLinkButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam), kLinkColor);
            result = TRUE;
            return true;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) != Item(IDC_BUTTON_PRINT)) return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
            result = TRUE;
            return true;
        case kFirstActivationMessage:
            if (onFirstActivation) onFirstActivation();
            result = TRUE;
            return true;
        case WM_DESTROY:
            // Ends RunMessageLoop with quitCode_, which is 0 unless Close set it.
            if (quitOnDestroy_) PostQuitMessage(quitCode_);
            result = TRUE;
            return true;
    }
    return false;
}

}  // namespace wizard
