#include "engine/wizard/WizardFrame_win.h"

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

constexpr wchar_t kClassName[] = L"VelmarSetupWizard";
constexpr UINT kFirstActivationMessage = WM_APP + 1;
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 362;
constexpr int kPageHeight = 314;
constexpr int kButtonY = 328, kButtonWidth = 75, kButtonHeight = 23;
constexpr int kBackX = 256, kNextX = 334, kCancelX = 415;
constexpr int kIdBack = 101, kIdNext = 102, kIdCancel = 103;

}  // namespace

WizardFrame::~WizardFrame() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
    if (wizardPicture_) DeleteObject(wizardPicture_);
    if (headerPicture_) DeleteObject(headerPicture_);
}

bool WizardFrame::Create(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    HDC screen = GetDC(nullptr);
    dpi_ = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    if (dpi_ <= 0) dpi_ = 96;

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT r{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    int width = r.right - r.left, height = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_ = CreateWindowExW(0, kClassName, L"", style, x, y, width, height, nullptr, nullptr, instance, this);
    if (!window_) return false;

    font_ = CreateFontW(-MulDiv(8, dpi_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Verdana");
    auto button = [&](int id, int bx) {
        HWND b = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Scale(bx),
                                 Scale(kButtonY), Scale(kButtonWidth), Scale(kButtonHeight), window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (b && font_) SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return b;
    };
    back_ = button(kIdBack, kBackX);
    next_ = button(kIdNext, kNextX);
    cancel_ = button(kIdCancel, kCancelX);
    return back_ && next_ && cancel_;
}

void WizardFrame::SetTitle(const std::string& title) { SetWindowTextW(window_, text::Utf8ToWide(title).c_str()); }

HWND WizardFrame::ButtonHandle(Button button) const {
    switch (button) {
    case Button::Back: return back_;
    case Button::Next: return next_;
    default: return cancel_;
    }
}

void WizardFrame::SetButtonText(Button button, const std::string& caption) {
    SetWindowTextW(ButtonHandle(button), text::Utf8ToWide(caption).c_str());
}

void WizardFrame::EnableButton(Button button, bool enabled) { EnableWindow(ButtonHandle(button), enabled); }
void WizardFrame::ShowButton(Button button, bool shown) { ShowWindow(ButtonHandle(button), shown ? SW_SHOW : SW_HIDE); }

RECT WizardFrame::PageArea() const { return RECT{0, 0, Scale(kClientWidth), Scale(kPageHeight)}; }

void WizardFrame::ShowPage(HWND page) {
    if (page_ && page_ != page) ShowWindow(page_, SW_HIDE);
    page_ = page;
    if (!page) return;
    RECT area = PageArea();
    SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, SWP_SHOWWINDOW);
}

void WizardFrame::MoveOffScreen() {
    SetWindowPos(window_, nullptr, GetSystemMetrics(SM_CXSCREEN), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WizardFrame::Show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

void WizardFrame::Hide() { ShowWindow(window_, SW_HIDE); }

bool WizardFrame::LoadPictures(const std::string& wizardBitmap, const std::string& headerBitmap) {
    auto load = [](const std::string& path, HBITMAP& out) {
        if (!fs::FileExists(path)) return true;
        out = static_cast<HBITMAP>(LoadImageW(nullptr, text::Utf8ToWide(path).c_str(), IMAGE_BITMAP, 0, 0,
                                              LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        return out != nullptr;
    };
    return load(wizardBitmap, wizardPicture_) && load(headerBitmap, headerPicture_);
}

void WizardFrame::RequestFirstActivation() {
    if (activationRequested_) return;
    activationRequested_ = true;
    PostMessageW(window_, kFirstActivationMessage, 0, 0);
}

int WizardFrame::RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (page_ && IsDialogMessageW(window_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void WizardFrame::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

LRESULT CALLBACK WizardFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WizardFrame* self = reinterpret_cast<WizardFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<WizardFrame*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT WizardFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kFirstActivationMessage:
        if (onFirstActivation) onFirstActivation();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kIdBack:
            if (onButton) onButton(Button::Back);
            return 0;
        case kIdNext:
            if (onButton) onButton(Button::Next);
            return 0;
        case kIdCancel:
        case IDCANCEL:
            if (onCloseRequest) onCloseRequest();
            return 0;
        }
        break;
    case WM_CLOSE:
        if (onCloseRequest) onCloseRequest();
        else DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace wizard
