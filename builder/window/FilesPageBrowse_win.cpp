/*
 * Runs the "Files and Folders" tab's pickers: a multi-select open-file dialog whose zero-separated
 * result is split into full paths, and the shell folder browser. The folder browser starts at a
 * given folder through an item list handed to its callback.
 */
#include "builder/window/FilesPageBrowse_win.h"

#include <commdlg.h>
#include <shlobj.h>

#include "shared/text/Text.h"

namespace window {
namespace {

// Starts the folder picker at the folder given through lParam (as an item list: some pickers
// follow a path text only part of the way).
int CALLBACK FolderPickerStart(HWND window, UINT message, LPARAM, LPARAM start) {
    // FALSE as wParam tells the browser that lParam is an item list, not a path text. A zero start
    // leaves the browser's default.
    if (message == BFFM_INITIALIZED && start != 0) SendMessageW(window, BFFM_SETSELECTIONW, FALSE, start);
    return 0;
}

}  // namespace

std::vector<std::string> PickFiles(HWND owner, bool several, const std::string& startFile) {
    // 64K wide characters leave room for many names in a multi-selection result.
    std::vector<wchar_t> buffer(64 * 1024, L'\0');
    const std::wstring start = text::Utf8ToWide(startFile);
    // The start file is copied only when it fits with room for a final zero; otherwise the dialog
    // opens with no name.
    if (start.size() < buffer.size()) std::copy(start.begin(), start.end(), buffer.begin());
    static const wchar_t kFilter[] = L"Any Files (*.*)\0*.*\0";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags =
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | (several ? OFN_ALLOWMULTISELECT : 0);
    if (!GetOpenFileNameW(&dialog)) return {};
    // One file: its full path. Several: the folder, then each name, each ended by a zero.
    std::vector<std::wstring> parts;
    // Splits at each zero until an empty string, the double zero that ends the list.
    for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1) parts.emplace_back(p);
    std::vector<std::string> files;
    if (parts.size() == 1) {
        files.push_back(text::WideToUtf8(parts[0]));
        return files;
    }
    std::wstring folder = parts[0];
    // A backslash is added unless the folder already ends in one, for example a drive root.
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    for (size_t i = 1; i < parts.size(); ++i) files.push_back(text::WideToUtf8(folder + parts[i]));
    return files;
}

std::string PickFolder(HWND owner, const std::string& title, const std::string& startFolder) {
    const std::wstring caption = text::Utf8ToWide(title);
    const std::wstring start = text::Utf8ToWide(startFolder);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = caption.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    browse.lpfn = FolderPickerStart;
    // COM is initialised for the new-style browser, and uninitialised only when this call
    // succeeded, keeping the calls balanced.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Gives null when the path does not resolve, so the browser starts at its default.
    PIDLIST_ABSOLUTE startList = start.empty() ? nullptr : ILCreateFromPathW(start.c_str());
    browse.lParam = reinterpret_cast<LPARAM>(startList);
    std::string chosen;
    if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse)) {
        wchar_t path[MAX_PATH] = {};
        // A non-file-system choice fails here and leaves the result empty. The item list is still
        // freed.
        if (SHGetPathFromIDListW(list, path)) chosen = text::WideToUtf8(path);
        CoTaskMemFree(list);
    }
    if (startList) ILFree(startList);
    if (SUCCEEDED(com)) CoUninitialize();
    return chosen;
}

}  // namespace window
