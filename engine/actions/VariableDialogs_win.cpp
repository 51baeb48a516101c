// The questions of variable definitions as real Win32 dialogs: an input box built from an in-memory
// dialog template, the common open-file dialog, the shell's folder browser and message boxes.
#include <windows.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "engine/actions/Variables.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

enum : WORD { kIdPrompt = 100, kIdAnswer = 101 };

BOOL CALLBACK TakeVisibleTopLevel(HWND window, LPARAM out) {
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}

// The visible top-level window of this thread (the engine's window), or none.
HWND OwnerWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), TakeVisibleTopLevel, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A dialog template in memory: DLGTEMPLATE, then DLGITEMTEMPLATEs, each DWORD-aligned.
class DialogTemplate {
public:
    DialogTemplate(const wchar_t* font, WORD pointSize, short cx, short cy) {
        Align(4);
        DLGTEMPLATE head{};
        head.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        head.cx = cx;
        head.cy = cy;
        Append(&head, sizeof head);
        Word(0);  // no menu
        Word(0);  // standard class
        Word(0);  // title set at WM_INITDIALOG
        Word(pointSize);
        String(font);
    }

    void Item(WORD id, WORD classAtom, DWORD style, short x, short y, short cx, short cy, const wchar_t* caption) {
        Align(4);
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        Append(&item, sizeof item);
        Word(0xFFFF);
        Word(classAtom);
        String(caption);
        Word(0);  // no creation data
        ++reinterpret_cast<DLGTEMPLATE*>(bytes_.data())->cdit;
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void Append(const void* data, size_t size) {
        const BYTE* p = static_cast<const BYTE*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Word(WORD w) { Append(&w, sizeof w); }
    void String(const wchar_t* s) { Append(s, (wcslen(s) + 1) * sizeof(wchar_t)); }
    void Align(size_t n) {
        while (bytes_.size() % n) bytes_.push_back(0);
    }

    std::vector<BYTE> bytes_;
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

struct InputBoxData {
    std::wstring title;
    std::wstring prompt;
    std::wstring answer;
};

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* data = reinterpret_cast<InputBoxData*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            data = reinterpret_cast<InputBoxData*>(lParam);
            SetWindowTextW(dialog, data->title.c_str());
            SetDlgItemTextW(dialog, kIdPrompt, data->prompt.c_str());
            SetForegroundWindow(dialog);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                HWND edit = GetDlgItem(dialog, kIdAnswer);
                std::vector<wchar_t> buffer(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1);
                int length = GetWindowTextW(edit, buffer.data(), static_cast<int>(buffer.size()));
                data->answer.assign(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
    }
    return FALSE;
}

int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM start) {
    if (message == BFFM_INITIALIZED) {
        SetWindowTextW(window, L"Select Directory");
        if (start) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
    }
    return 0;
}

class WindowsVariableDialogs : public VariableDialogs {
public:
    std::optional<std::string> InputBox(const std::string& title, const std::string& prompt) override {
        HWND owner = OwnerWindow();
        InputBoxData data;
        data.title = text::Utf8ToWide(title);
        data.prompt = text::Utf8ToWide(prompt);

        DialogTemplate layout(L"MS Shell Dlg", 8, 240, 72);
        layout.Item(kIdPrompt, kStatic, SS_LEFT, 7, 7, 226, 18, L"");
        layout.Item(kIdAnswer, kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 28, 226, 13, L"");
        layout.Item(IDOK, kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 50, 50, 14, L"OK");
        layout.Item(IDCANCEL, kButton, BS_PUSHBUTTON | WS_TABSTOP, 183, 50, 50, 14, L"Cancel");
        INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner, InputBoxProc,
                                                 reinterpret_cast<LPARAM>(&data));
        if (result != IDOK) return std::nullopt;
        return text::WideToUtf8(data.answer);
    }

    std::optional<std::string> SelectFile() override {
        wchar_t path[32768] = {};
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = OwnerWindow();
        dialog.lpstrFilter = L"All files (*.*)\0*.*\0";
        dialog.lpstrFile = path;
        dialog.nMaxFile = 32768;
        dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
        if (!GetOpenFileNameW(&dialog)) return std::nullopt;
        return text::WideToUtf8(path);
    }

    std::optional<std::string> SelectFolder(const std::string& startFolder) override {
        HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::wstring start = text::Utf8ToWide(startFolder);
        BROWSEINFOW info{};
        info.hwndOwner = OwnerWindow();
        info.lpszTitle = L"Select Directory";
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        info.lpfn = BrowseCallback;
        info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
        std::optional<std::string> chosen;
        if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
            wchar_t path[MAX_PATH] = {};
            if (SHGetPathFromIDListW(list, path)) chosen = text::WideToUtf8(path);
            CoTaskMemFree(list);
        }
        if (SUCCEEDED(com)) CoUninitialize();
        return chosen;
    }

    void Information(const std::string& title, const std::string& message) override {
        Box(title, message, MB_OK | MB_ICONINFORMATION);
    }
    void Warning(const std::string& title, const std::string& message) override {
        Box(title, message, MB_OK | MB_ICONWARNING);
    }
    bool AskYesNo(const std::string& title, const std::string& message) override {
        return Box(title, message, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

private:
    int Box(const std::string& title, const std::string& message, UINT flags) {
        return MessageBoxW(OwnerWindow(), text::Utf8ToWide(message).c_str(), text::Utf8ToWide(title).c_str(), flags);
    }
};

}  // namespace

std::unique_ptr<VariableDialogs> MakeWindowsVariableDialogs() {
    return std::make_unique<WindowsVariableDialogs>();
}

}  // namespace actions
