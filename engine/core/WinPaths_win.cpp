/*
 * Wraps Win32 folder and locale queries and converts their wide results to UTF-8. The folder
 * queries give an empty text when their call fails.
 */
#include <windows.h>
#include <shlobj.h>

#include "engine/core/WinPaths.h"

#include "engine/core/Extraction.h"
#include "shared/text/Text.h"

namespace engine {

std::string WindowsTempFolder() {
    wchar_t buffer[MAX_PATH + 2] = {};
    DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    // GetTempPathW returns 0 on failure, or the needed size when the buffer is too small. Both
    // cases give an empty text.
    if (n == 0 || n > MAX_PATH + 1) return {};
    std::wstring path(buffer, n);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return text::WideToUtf8(path);
}

std::string SystemFolder() {
    wchar_t buffer[MAX_PATH] = {};
    UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    return n && n < MAX_PATH ? text::WideToUtf8(std::wstring(buffer, n)) : std::string();
}

std::string UserFolderName() {
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
    // Takes the name of the Desktop folder's parent, so "C:\Users\Name\Desktop" gives "Name".
    return FileNameOf(FolderOf(text::WideToUtf8(buffer)));
}

std::string LocalDateTimeText() {
    wchar_t date[128] = {}, time[128] = {};
    // Failures of the format calls go unchecked, and a zero-filled buffer then contributes an
    // empty part.
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 128);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, 128);
    return text::WideToUtf8(date) + " " + text::WideToUtf8(time);
}

}  // namespace engine
