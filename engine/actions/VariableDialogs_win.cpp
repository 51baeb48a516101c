// The questions of variable definitions as real Win32 dialogs: the input box (InputBox.rc), the
// common open-file dialog, the shell's folder browser and message boxes.
#include <windows.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include "engine/actions/InputBoxRes.h"
#include "engine/actions/Variables.h"
#include "shared/text/Text.h"
#include "shared/win/Dialog.h"

namespace actions {
namespace {

// Skips hidden and owned windows. It returns FALSE to stop at the first visible unowned one, after
// storing it through out.
BOOL CALLBACK TakeVisibleTopLevel(HWND window, LPARAM out) {
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}

// The visible top-level window of this thread (the engine's window), or none.
HWND OwnerWindow() {
    HWND found = nullptr;
    // found stays null when no window qualifies, and the dialog then has no owner.
    EnumThreadWindows(GetCurrentThreadId(), TakeVisibleTopLevel, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The input box: the prompt and one input line; OK delivers the line as typed.
class InputBoxDialog : public ui::Dialog {
public:
    InputBoxDialog(std::string title, std::string prompt) : title_(std::move(title)), prompt_(std::move(prompt)) {}
    const std::string& Answer() const { return answer_; }

private:
    bool OnInit() override {
        SetTitle(title_);
        SetItemText(IDC_STATIC_PROMPT, prompt_);
        SetForegroundWindow(Handle());
        return true;
    }
    bool OnCommand(int id, int, HWND) override {
        // The text is taken only on OK, so Cancel leaves answer_ empty. Other commands return
        // false.
        if (id == IDOK) answer_ = ItemText(IDC_EDIT_ANSWER);
        if (id == IDOK || id == IDCANCEL) End(id);
        return id == IDOK || id == IDCANCEL;
    }

    std::string title_, prompt_, answer_;
};

// On initialization it sets the title and selects start if it is non-zero. start is a wide-string
// pointer, and TRUE marks it as a path.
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
        InputBoxDialog dialog(title, prompt);
        // Any result but IDOK gives no answer. OK with an empty line gives an empty string.
        if (dialog.DoModal(GetModuleHandleW(nullptr), IDD_INPUT_BOX, OwnerWindow()) != IDOK) return std::nullopt;
        return dialog.Answer();
    }

    std::optional<std::string> SelectFile() override {
        // The zeroed buffer proposes no file name, and its size matches nMaxFile.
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
        // CoUninitialize runs only when this call succeeded, including S_FALSE when COM was
        // already initialized, so calls stay balanced.
        HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::wstring start = text::Utf8ToWide(startFolder);
        BROWSEINFOW info{};
        info.hwndOwner = OwnerWindow();
        info.lpszTitle = L"Select Directory";
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        info.lpfn = BrowseCallback;
        // start must outlive the dialog because the callback receives its pointer. An empty start
        // passes 0, so nothing is preselected.
        info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
        std::optional<std::string> chosen;
        if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
            wchar_t path[MAX_PATH] = {};
            // An item without a file-system path gives no result, and the ID list is freed either
            // way.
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

std::unique_ptr<VariableDialogs> MakeWindowsVariableDialogs() { return std::make_unique<WindowsVariableDialogs>(); }

}  // namespace actions
