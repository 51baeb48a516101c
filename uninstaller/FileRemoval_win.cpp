#include "shared/text/Text.h"
#include "shared/win/ScopedHandle.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall::win {
namespace {

bool IsGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool IsSkipped(const std::wstring& path, const std::vector<std::wstring>& skip) {
    for (const std::wstring& s : skip)
        if (text::EqualsNoCase(text::WideToUtf8(path), text::WideToUtf8(s))) return true;
    return false;
}

bool HoldsSkipped(const std::wstring& folder, const std::vector<std::wstring>& skip) {
    std::string prefix = text::WideToUtf8(folder) + "\\";
    for (const std::wstring& s : skip)
        if (text::StartsWithNoCase(text::WideToUtf8(s), prefix)) return true;
    return false;
}

bool RemoveLink(const std::wstring& path, DWORD attributes) {
    // A directory link (junction or directory symbolic link) goes with RemoveDirectory, which
    // removes the link itself and leaves its target alone; a file symbolic link with DeleteFile.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(path.c_str()) != 0;
    return DeleteFileW(path.c_str()) != 0;
}

bool RemoveTree(const std::wstring& folder, const std::vector<std::wstring>& skip) {
    bool ok = true;
    WIN32_FIND_DATAW fd;
    sys::FindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &fd));
    if (find) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                ok = RemoveLink(path, fd.dwFileAttributes) && ok;
            } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                ok = RemoveTree(path, skip) && ok;
            } else if (!IsSkipped(path, skip)) {
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ok = DeleteFileW(path.c_str()) && ok;
            }
        } while (FindNextFileW(find.Get(), &fd));
    }
    if (HoldsSkipped(folder, skip)) return ok;
    return (RemoveDirectoryW(folder.c_str()) || IsGone(GetLastError())) && ok;
}

}  // namespace

bool DeleteOneFile(const std::string& path, bool& leftForRestart) {
    std::wstring w = text::Utf8ToWide(path);
    DWORD attributes = GetFileAttributesW(w.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsGone(GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;  // a file record never removes a folder
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(w.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (DeleteFileW(w.c_str()) || IsGone(GetLastError())) return true;
    // In use: Windows removes it at the next restart (needs administrator rights).
    if (MoveFileExW(w.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) leftForRestart = true;
    return false;
}

bool RemoveEmptyFolder(const std::string& path) {
    std::wstring w = text::Utf8ToWide(path);
    if (RemoveDirectoryW(w.c_str())) return true;
    DWORD e = GetLastError();
    // A folder that still holds something stays: that is not a failure of the removal.
    return IsGone(e) || e == ERROR_DIR_NOT_EMPTY;
}

bool RemoveFolderTree(const std::string& path, const std::vector<std::string>& skip) {
    std::wstring w = text::Utf8ToWide(path);
    DWORD attributes = GetFileAttributesW(w.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsGone(GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // The folder itself a link: remove the link, never what it points to.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLink(w, attributes);
    std::vector<std::wstring> wskip;
    for (const std::string& s : skip) wskip.push_back(text::Utf8ToWide(s));
    return RemoveTree(w, wskip);
}

}  // namespace uninstall::win
