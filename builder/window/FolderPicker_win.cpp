// The Vista folder dialog's interface is declared only for Vista and later; the program still
// starts on XP, where creating that dialog fails and the classic one is used.
#undef _WIN32_WINNT
// Raising the target here makes the headers declare IFileOpenDialog and the FOS_ flags; the calls
// below still have to cope with systems that lack them.
#define _WIN32_WINNT 0x0600
#include "builder/window/FolderPicker_win.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace window {

namespace {

// Strips every trailing backslash, so "D:\Out\\" becomes "D:\Out" and a drive root "C:\" becomes
// "C:".
std::string WithoutFinalSeparator(std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// The modern dialog; nullopt when the system has none (before Vista).
std::optional<std::string> PickWithFileDialog(HWND owner, const std::string& start) {
    IFileOpenDialog* dialog = nullptr;
    // Failing creation is the only nullopt case, and it is the one that makes PickFolder fall back
    // to the classic browser.
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) {
        return std::nullopt;
    }
    std::string chosen;
    DWORD options = 0;
    dialog->GetOptions(&options);
    // The dialog's current options are kept, and it is switched to choosing folders that are real
    // file-system paths.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    dialog->SetTitle(L"Select Folder");
    // Looked up at run time: Windows XP has no such function (and no such dialog).
    using CreateItem = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);
    auto createItem = reinterpret_cast<CreateItem>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"shell32.dll"), "SHCreateItemFromParsingName")));
    // The start folder is applied only when the lookup succeeded and the folder exists; otherwise
    // the dialog opens wherever it chooses.
    if (createItem && !start.empty() && fs::DirectoryExists(start)) {
        IShellItem* folder = nullptr;
        if (SUCCEEDED(createItem(text::Utf8ToWide(start).c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
            dialog->SetFolder(folder);
            folder->Release();
        }
    }
    if (SUCCEEDED(dialog->Show(owner))) {
        IShellItem* result = nullptr;
        if (SUCCEEDED(dialog->GetResult(&result))) {
            PWSTR path = nullptr;
            if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = text::WideToUtf8(path);
                CoTaskMemFree(path);
            }
            result->Release();
        }
    }
    dialog->Release();
    // A cancelled or failed dialog returns an engaged empty string, not nullopt, so cancelling
    // never opens the second dialog.
    return chosen;
}

int CALLBACK StartIn(HWND window, UINT message, LPARAM, LPARAM data) {
    // Once the browser is ready, it selects the start folder; TRUE tells it that data is a path
    // string, not an item list.
    if (message == BFFM_INITIALIZED && data) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

std::string PickWithBrowser(HWND owner, const std::string& start) {
    const std::wstring startWide = text::Utf8ToWide(start);
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.lpszTitle = L"Select Directory";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = StartIn;
    // Points into startWide, which outlives SHBrowseForFolderW because that call blocks until the
    // dialog closes.
    info.lParam = startWide.empty() ? 0 : reinterpret_cast<LPARAM>(startWide.c_str());
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    if (!list) return {};
    wchar_t path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    return ok ? text::WideToUtf8(path) : std::string();
}

}  // namespace

std::string PickFolder(HWND owner, const std::string& start) {
    // COM is uninitialized only if this call succeeded, including S_FALSE when the thread was
    // already initialized; a failure such as another apartment mode leaves the thread's state as
    // it was.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<std::string> chosen = PickWithFileDialog(owner, start);
    if (!chosen) chosen = PickWithBrowser(owner, start);
    if (SUCCEEDED(com)) CoUninitialize();
    return WithoutFinalSeparator(*chosen);
}

}  // namespace window
