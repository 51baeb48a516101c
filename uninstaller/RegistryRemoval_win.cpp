#include "shared/text/Text.h"
#include "uninstaller/WinRemoval_win.h"

namespace uninstall::win {
namespace {

// RegDeleteKeyExW (deleting in a chosen view) is newer than 32-bit Windows XP, which has one view.
LONG DeleteKeyInView(HKEY parent, const std::wstring& name, REGSAM view) {
    using DeleteKeyEx = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);
    auto fn = reinterpret_cast<DeleteKeyEx>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExW")));
    if (fn) return fn(parent, name.c_str(), view, 0);
    return RegDeleteKeyW(parent, name.c_str());
}

bool KeyIsEmpty(HKEY key) {
    DWORD subKeys = 0, values = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return subKeys == 0 && values == 0;
}

// Depth-first: the children of a key are deleted before it. Registry links are not created by the
// install run and are not followed specially; RegOpenKeyEx opens a link's target like any key.
LONG DeleteTree(HKEY parent, const std::wstring& name, REGSAM view) {
    HKEY key;
    LONG r = RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ | DELETE | view, &key);
    if (r != ERROR_SUCCESS) return r;
    for (;;) {
        wchar_t child[256];
        DWORD len = 256;
        // Always the first child: the list shrinks as children go.
        if (RegEnumKeyExW(key, 0, child, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (DeleteTree(key, child, view) != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    return DeleteKeyInView(parent, name, view);
}

}  // namespace

HKEY RootKey(reg::Root root) {
    switch (root) {
        case reg::Root::ClassesRoot: return HKEY_CLASSES_ROOT;
        case reg::Root::CurrentUser: return HKEY_CURRENT_USER;
        case reg::Root::LocalMachine: return HKEY_LOCAL_MACHINE;
        case reg::Root::Users: return HKEY_USERS;
    }
    return nullptr;
}

REGSAM ViewFlag(logformat::RegistryView view, bool x64) {
    using logformat::RegistryView;
    if (view == RegistryView::Bits64 || (view == RegistryView::Default && x64)) return KEY_WOW64_64KEY;
    return KEY_WOW64_32KEY;
}

bool DeleteRegistryValue(HKEY root, const std::string& key, const std::string& name, REGSAM view) {
    HKEY k;
    LONG r = RegOpenKeyExW(root, text::Utf8ToWide(key).c_str(), 0, KEY_SET_VALUE | view, &k);
    if (r == ERROR_FILE_NOT_FOUND) return true;
    if (r != ERROR_SUCCESS) return false;
    r = RegDeleteValueW(k, name.empty() ? nullptr : text::Utf8ToWide(name).c_str());
    RegCloseKey(k);
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

bool DeleteRegistryKey(HKEY root, const std::string& key, REGSAM view, bool onlyWhenEmpty) {
    std::wstring wkey = text::Utf8ToWide(key);
    if (wkey.empty()) return false;  // never a root
    HKEY k;
    LONG r = RegOpenKeyExW(root, wkey.c_str(), 0, KEY_READ | view, &k);
    if (r == ERROR_FILE_NOT_FOUND) return true;
    if (r != ERROR_SUCCESS) return false;
    bool empty = KeyIsEmpty(k);
    RegCloseKey(k);
    if (onlyWhenEmpty && !empty) return true;  // kept on purpose: it holds what others put there
    r = DeleteTree(root, wkey, view);
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

}  // namespace uninstall::win
