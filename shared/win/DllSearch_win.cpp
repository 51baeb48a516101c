#include "shared/win/DllSearch.h"

#include <windows.h>

#include <string>

namespace security {

void RestrictDllSearch() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefault && setDefault(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */)) return;
    // Older systems: at least take the current folder out of the search.
    auto setDllDirectory =
        reinterpret_cast<SetDllDirectoryFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryW")));
    if (setDllDirectory) setDllDirectory(L"");
}

void* LoadSystemLibrary(const wchar_t* fileName) {
    // A 32-bit process on 64-bit Windows takes its DLLs from SysWOW64: named by that folder's own
    // path, they load even while a 64-bit package has file-system redirection switched off.
    wchar_t folder[MAX_PATH];
    UINT n = sizeof(void*) == 4 ? GetSystemWow64DirectoryW(folder, MAX_PATH) : 0;
    if (!n || n >= MAX_PATH) n = GetSystemDirectoryW(folder, MAX_PATH);
    if (!n || n >= MAX_PATH) return nullptr;
    std::wstring path = std::wstring(folder, n) + L"\\" + fileName;
    return LoadLibraryW(path.c_str());
}

}  // namespace security
