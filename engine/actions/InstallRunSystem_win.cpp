#include "engine/actions/InstallRunSystem_win.h"

#include <windows.h>

#include <algorithm>

#include <shellapi.h>

#include "shared/text/Text.h"

namespace actions::win {
namespace {
std::wstring W(const std::string& s) { return text::Utf8ToWide(s); }
}  // namespace

void Wait(InstallUi& ui, unsigned milliseconds) {
    DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        ui.PumpMessages();
        DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) break;
        Sleep(std::min<DWORD>(50, end - now));
    }
}

std::optional<unsigned long> StartProgram(InstallUi& ui, const std::string& file, const std::string& parameters,
                                          int show, bool wait, const char* verb) {
    std::wstring wfile = W(file), wparams = W(parameters), wverb = verb ? W(verb) : std::wstring();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = GetActiveWindow();
    info.lpVerb = verb ? wverb.c_str() : nullptr;
    info.lpFile = wfile.c_str();
    info.lpParameters = wparams.empty() ? nullptr : wparams.c_str();
    info.nShow = show;
    if (!ShellExecuteExW(&info)) return std::nullopt;
    DWORD code = 0;
    if (info.hProcess) {
        if (wait) {
            while (WaitForSingleObject(info.hProcess, 100) == WAIT_TIMEOUT) ui.PumpMessages();
            GetExitCodeProcess(info.hProcess, &code);
        }
        CloseHandle(info.hProcess);
    }
    return code;
}

bool DirectoryExists(const std::string& path) {
    DWORD a = GetFileAttributesW(W(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateOneDirectory(const std::string& path) {
    return CreateDirectoryW(W(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesW(W(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeWritable(const std::string& path) {
    DWORD a = GetFileAttributesW(W(path).c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// version.dll is loaded on first use (from the system folder) so the engine does not import it.
std::optional<std::string> FileVersion(const std::string& path) {
    using SizeFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using InfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
    static HMODULE lib = LoadLibraryW(L"version.dll");
    if (!lib) return std::nullopt;
    static auto getSize = reinterpret_cast<SizeFn>(reinterpret_cast<void*>(GetProcAddress(lib, "GetFileVersionInfoSizeW")));
    static auto getInfo = reinterpret_cast<InfoFn>(reinterpret_cast<void*>(GetProcAddress(lib, "GetFileVersionInfoW")));
    static auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(GetProcAddress(lib, "VerQueryValueW")));
    if (!getSize || !getInfo || !query) return std::nullopt;
    std::wstring w = W(path);
    DWORD handle = 0;
    DWORD size = getSize(w.c_str(), &handle);
    if (!size) return std::nullopt;
    std::string data(size, '\0');
    if (!getInfo(w.c_str(), 0, size, data.data())) return std::nullopt;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (!query(data.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info || len < sizeof(*info))
        return std::nullopt;
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

void UnregisterLibrary(const std::string& path) {
    if (!FileExists(path)) return;
    HMODULE lib = LoadLibraryW(W(path).c_str());
    if (!lib) return;
    using Unregister = HRESULT(STDAPICALLTYPE*)();
    if (auto fn = reinterpret_cast<Unregister>(reinterpret_cast<void*>(GetProcAddress(lib, "DllUnregisterServer")))) fn();
    FreeLibrary(lib);
}

bool CopyReplacing(const std::string& from, const std::string& to) {
    return CopyFileW(W(from).c_str(), W(to).c_str(), FALSE) != 0;
}

void DeleteIfExists(const std::string& path) { DeleteFileW(W(path).c_str()); }

void SystemBeep() { MessageBeep(MB_OK); }

}  // namespace actions::win

#include <shlobj.h>

namespace actions::win {

void NotifyAssociationsChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

void BroadcastEnvironmentChange() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG,
                        5000, &result);
}

}  // namespace actions::win
