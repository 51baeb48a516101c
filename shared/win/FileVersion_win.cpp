/*
 * Reads a file's fixed version information through functions of version.dll that are looked up at
 * run time. It formats the version as four dot-separated numbers.
 */
#include <windows.h>

#include "shared/text/Text.h"
#include "shared/win/DllSearch.h"
#include "shared/win/FileVersion.h"

namespace sys {

std::optional<std::string> FileVersion(const std::string& path) {
    using SizeFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using InfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
    // These function-local statics are set once per process, on the first call. If version.dll
    // does not load, every later call returns nullopt without trying again.
    static HMODULE lib = static_cast<HMODULE>(security::LoadSystemLibrary(L"version.dll"));
    if (!lib) return std::nullopt;
    static auto getSize =
        reinterpret_cast<SizeFn>(reinterpret_cast<void*>(GetProcAddress(lib, "GetFileVersionInfoSizeW")));
    static auto getInfo = reinterpret_cast<InfoFn>(reinterpret_cast<void*>(GetProcAddress(lib, "GetFileVersionInfoW")));
    static auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(GetProcAddress(lib, "VerQueryValueW")));
    // If any of the three exports is missing, the result is nullopt.
    if (!getSize || !getInfo || !query) return std::nullopt;
    std::wstring w = text::Utf8ToWide(path);
    DWORD handle = 0;
    DWORD size = getSize(w.c_str(), &handle);
    // A size of 0 means the file has no version resource or could not be read.
    if (!size) return std::nullopt;
    std::string data(size, '\0');
    if (!getInfo(w.c_str(), 0, size, data.data())) return std::nullopt;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    // The query "\\" asks for the root block, which is VS_FIXEDFILEINFO. Its length is checked
    // before any field is read.
    if (!query(data.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info || len < sizeof(*info))
        return std::nullopt;
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

}  // namespace sys
