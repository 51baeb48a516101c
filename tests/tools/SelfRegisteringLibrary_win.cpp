// A COM library for the end-to-end tests in its smallest form: it serves no object, but registers
// and unregisters itself the way a real in-process server does, so that a test sees from outside
// (in the registry) whether regsvr32 ran on it and in which registry view.
//
//   DllRegisterServer:   HKEY_CLASSES_ROOT\CLSID\{kClassId}\InprocServer32 = this library's path
//   DllUnregisterServer: removes HKEY_CLASSES_ROOT\CLSID\{kClassId} again
#include <windows.h>

namespace {

constexpr wchar_t kClassKey[] = L"CLSID\\{7E1A5C3D-9B2F-4E8A-A1C6-5D4B3F2E1A09}";
constexpr wchar_t kServerKey[] = L"CLSID\\{7E1A5C3D-9B2F-4E8A-A1C6-5D4B3F2E1A09}\\InprocServer32";

HMODULE g_self = nullptr;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_self = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(g_self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return E_FAIL;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kServerKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return E_FAIL;
    LONG result =
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path), (length + 1) * sizeof(wchar_t));
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? S_OK : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    RegDeleteKeyW(HKEY_CLASSES_ROOT, kServerKey);
    LONG result = RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKey);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
