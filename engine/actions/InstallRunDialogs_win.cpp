#include "engine/actions/InstallRunDialogs_win.h"

#include "engine/core/RunState.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

constexpr wchar_t kQuestionClass[] = L"VelmarOverwriteQuestion";
constexpr int kButtonIds[] = {100, 101, 102, 103};  // Yes, No, No to All, Yes to All
constexpr OverwriteAnswer kButtonAnswers[] = {OverwriteAnswer::Yes, OverwriteAnswer::No, OverwriteAnswer::NoToAll,
                                              OverwriteAnswer::YesToAll};
constexpr const wchar_t* kButtonTexts[] = {L"&Yes", L"&No", L"No to &All", L"Yes to A&ll"};

struct Question {
    bool done = false;
    OverwriteAnswer answer = OverwriteAnswer::Closed;
};

LRESULT CALLBACK QuestionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* q = reinterpret_cast<Question*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_COMMAND:
            for (int i = 0; i < 4; ++i)
                if (LOWORD(wParam) == kButtonIds[i] && q) {
                    q->answer = kButtonAnswers[i];
                    q->done = true;
                }
            return 0;
        case WM_CLOSE:
            if (q) q->done = true;  // closed without an answer
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A modal window: the owner is disabled while it is shown, and its own loop runs until a button or
// the close box ends it.
OverwriteAnswer AskFourWay(HWND owner, const std::wstring& title, const std::wstring& text) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = QuestionProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kQuestionClass;
    RegisterClassExW(&wc);  // a second registration fails harmlessly

    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const int width = 480, height = 190;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kQuestionClass, title.c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, (area.left + area.right - width) / 2,
                                  (area.top + area.bottom - height) / 2, width, height, owner, nullptr, instance, nullptr);
    if (!window) return OverwriteAnswer::Closed;
    Question q;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&q));
    HWND icon = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 16, 16, 32, 32, window, nullptr,
                                instance, nullptr);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    HWND label = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 60, 16, width - 80, 90, window,
                                 nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    for (int i = 0; i < 4; ++i) {
        HWND b = CreateWindowExW(0, L"BUTTON", kButtonTexts[i],
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                 16 + i * 112, height - 72, 104, 26, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonIds[i])), instance, nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, kButtonIds[0]));
    MSG msg;
    while (!q.done && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (owner) EnableWindow(owner, TRUE);
    DestroyWindow(window);
    if (owner) SetForegroundWindow(owner);
    return q.answer;
}

}  // namespace

void DialogInstallUi::PumpMessages() {
    if (onPump) {
        onPump();
        return;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int DialogInstallUi::Box(const std::string& text, const std::string& title, UINT flags) {
    return MessageBoxW(owner_, text::Utf8ToWide(text).c_str(), text::Utf8ToWide(title).c_str(), flags);
}

OverwriteAnswer DialogInstallUi::AskOverwrite(const std::string& message) {
    return AskFourWay(owner_, text::Utf8ToWide(state_.windowTitle), text::Utf8ToWide(message));
}

bool DialogInstallUi::ConfirmCloseWizard() {
    return Box(state_.Message(1), state_.Message(0), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

FileErrorAnswer DialogInstallUi::AskFileError(const std::string& message) {
    switch (Box(message, "Error", MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON2)) {
        case IDABORT: return FileErrorAnswer::Abort;
        case IDIGNORE: return FileErrorAnswer::Ignore;
        default: return FileErrorAnswer::Retry;
    }
}

bool DialogInstallUi::AskContinueAfterFolderError(const std::string& message) {
    return Box(message, "Error", MB_YESNO | MB_ICONERROR) == IDYES;
}

void DialogInstallUi::ShowError(const std::string& message) { Box(message, "Error", MB_OK | MB_ICONERROR); }

}  // namespace actions
