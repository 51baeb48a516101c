// Windows registry access through the W APIs, with explicit 32-bit / 64-bit views.
#include "shared/win/Registry.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <utility>

#include "shared/text/Text.h"

namespace reg {
namespace {

// The return after the switch covers a number outside the enum, which falls back to the current
// user's root.
HKEY RootKey(Root root) {
    switch (root) {
        case Root::ClassesRoot: return HKEY_CLASSES_ROOT;
        case Root::CurrentUser: return HKEY_CURRENT_USER;
        case Root::LocalMachine: return HKEY_LOCAL_MACHINE;
        case Root::Users: return HKEY_USERS;
    }
    return HKEY_CURRENT_USER;
}

// Default gives 0, so ORing it into the access rights leaves the program's own view.
REGSAM ViewFlag(View view) {
    switch (view) {
        case View::Bit32: return KEY_WOW64_32KEY;
        case View::Bit64: return KEY_WOW64_64KEY;
        case View::Default: break;
    }
    return 0;
}

// The header keeps the key as void*; this turns it back into an HKEY for the API calls.
HKEY AsKey(void* handle) { return static_cast<HKEY>(handle); }

std::wstring Wide(std::string_view s) { return text::Utf8ToWide(s); }

// Text of UTF-16 data as stored, cut at the first NUL (a stored string may or may not carry one).
std::string TextOf(const std::string& bytes) {
    // An odd byte count drops the last byte. wcsnlen is bounded by the size, so data with no NUL
    // is read only to its end: the 6 bytes of L"AB" plus NUL give 3 characters, which are cut to
    // 2.
    std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
    if (!wide.empty()) memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
    wide.resize(wcsnlen(wide.c_str(), wide.size()));
    return text::WideToUtf8(wide);
}

using RegDeleteKeyExWFn = LONG(WINAPI*)(HKEY, LPCWSTR, REGSAM, DWORD);

// Deletes the empty subkey `name` of `parent` in the view. RegDeleteKeyExW (deleting in a chosen
// view) is newer than 32-bit Windows XP, which has a single view and so needs only RegDeleteKeyW.
LONG DeleteEmptyKey(HKEY parent, const std::wstring& name, View view) {
    // Looked up once, on the first call; where it exists, the view flag is passed as its access
    // mask so that the key is removed from the chosen view.
    static const auto deleteKeyEx = reinterpret_cast<RegDeleteKeyExWFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExW")));
    if (deleteKeyEx) return deleteKeyEx(parent, name.c_str(), ViewFlag(view), 0);
    // RegDeleteKeyW takes no view and deletes in the program's own view.
    return RegDeleteKeyW(parent, name.c_str());
}

std::vector<std::wstring> SubKeysOf(HKEY key) {
    std::vector<std::wstring> names;
    wchar_t name[256];  // the longest key name Windows allows is 255 characters
    for (DWORD index = 0;; ++index) {
        // Reset on every pass because RegEnumKeyExW overwrites it with the length of the name it
        // returns, NUL excluded.
        DWORD length = 256;
        LONG r = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r == ERROR_SUCCESS) names.emplace_back(name, length);
        // A name too long for the buffer is skipped and enumeration goes on; any other error stops
        // it and returns the names found so far.
        if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) break;
    }
    return names;
}

// Deletes the subkey `name` of `parent` and everything below it, depth first.
bool DeleteTreeBelow(HKEY parent, const std::wstring& name, View view) {
    HKEY key = nullptr;
    // Opened with the view flag so that the children listed come from the same view as the
    // deletes.
    LONG r = RegOpenKeyExW(parent, name.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | ViewFlag(view), &key);
    // A key already absent counts as deleted, so a repeated delete still reports success.
    if (r == ERROR_FILE_NOT_FOUND) return true;
    if (r != ERROR_SUCCESS) return false;
    // Names are collected before deleting, since deleting shifts the enumeration indexes.
    const std::vector<std::wstring> children = SubKeysOf(key);
    bool ok = true;
    // The recursive call comes before && ok, so every child is tried even after an earlier one
    // failed.
    for (const std::wstring& child : children) ok = DeleteTreeBelow(key, child, view) && ok;
    // Closed before its own delete, since the key is removed through its parent.
    RegCloseKey(key);
    r = DeleteEmptyKey(parent, name, view);
    return ok && (r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND);
}

// True for an empty path or one made only of backslashes, such as "\\", both of which would
// address the root itself.
bool IsWholeRoot(std::string_view path) { return path.find_first_not_of('\\') == std::string_view::npos; }

}  // namespace

Key::~Key() {
    if (handle_) RegCloseKey(AsKey(handle_));
}

Key::Key(Key&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

// The old key is closed before the other's handle is taken, and the source is emptied so that only
// one object closes it.
Key& Key::operator=(Key&& other) noexcept {
    if (this != &other) {
        if (handle_) RegCloseKey(AsKey(handle_));
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

std::optional<Key> Key::Open(Root root, std::string_view path, View view, Access access) {
    // ReadWrite adds KEY_WRITE to KEY_READ, so a writable key can also be read and enumerated.
    const REGSAM rights = access == Access::Read ? KEY_READ : KEY_READ | KEY_WRITE;
    HKEY key = nullptr;
    if (RegOpenKeyExW(RootKey(root), Wide(path).c_str(), 0, rights | ViewFlag(view), &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return Key(key);
}

std::optional<Key> Key::Create(Root root, std::string_view path, View view) {
    HKEY key = nullptr;
    // RegCreateKeyExW also opens a key that already exists, so Create does not fail on one.
    if (RegCreateKeyExW(RootKey(root), Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE | ViewFlag(view), nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return Key(key);
}

std::optional<std::string> Key::QueryRaw(std::string_view name, uint32_t* type) const {
    if (!handle_) return std::nullopt;
    const std::wstring wname = Wide(name);
    // Starts with 256 bytes. On ERROR_MORE_DATA the call has put the needed size in size: a
    // 600-byte value resizes to 600 and succeeds on the next pass. When the reported size is not
    // larger, the buffer doubles instead.
    std::string data(256, '\0');
    for (;;) {
        DWORD kind = 0;
        DWORD size = static_cast<DWORD>(data.size());
        LONG r = RegQueryValueExW(AsKey(handle_), wname.c_str(), nullptr, &kind, reinterpret_cast<BYTE*>(data.data()),
                                  &size);
        if (r == ERROR_MORE_DATA) {  // the value may grow between calls: ask again with its new size
            data.resize(size > data.size() ? size : data.size() * 2);
            continue;
        }
        if (r != ERROR_SUCCESS) return std::nullopt;
        // On success size is the stored byte count, so the buffer is cut to exactly the value.
        data.resize(size);
        if (type) *type = kind;
        return data;
    }
}

bool Key::HasValue(std::string_view name) const { return TypeOf(name).has_value(); }

std::optional<Type> Key::TypeOf(std::string_view name) const {
    if (!handle_) return std::nullopt;
    DWORD kind = 0;
    // A null data pointer asks only for the type, so no value bytes are copied. Any stored type
    // number is cast to Type unchanged.
    if (RegQueryValueExW(AsKey(handle_), Wide(name).c_str(), nullptr, &kind, nullptr, nullptr) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return static_cast<Type>(kind);
}

std::optional<std::string> Key::ReadString(std::string_view name) const {
    uint32_t kind = 0;
    std::optional<std::string> data = QueryRaw(name, &kind);
    if (!data || (kind != REG_SZ && kind != REG_EXPAND_SZ)) return std::nullopt;
    return TextOf(*data);
}

std::optional<uint32_t> Key::ReadDword(std::string_view name) const {
    uint32_t kind = 0;
    std::optional<std::string> data = QueryRaw(name, &kind);
    // A REG_DWORD holding other than exactly 4 bytes is refused rather than half read.
    if (!data || kind != REG_DWORD || data->size() != sizeof(uint32_t)) return std::nullopt;
    uint32_t value = 0;
    memcpy(&value, data->data(), sizeof value);
    return value;
}

std::optional<std::vector<std::string>> Key::ReadMultiString(std::string_view name) const {
    uint32_t kind = 0;
    std::optional<std::string> data = QueryRaw(name, &kind);
    if (!data || kind != REG_MULTI_SZ) return std::nullopt;
    std::wstring wide(data->size() / sizeof(wchar_t), L'\0');
    if (!wide.empty()) memcpy(wide.data(), data->data(), wide.size() * sizeof(wchar_t));
    // Strings end with NUL each, the list with an empty string; a missing end is tolerated.
    std::vector<std::string> values;
    size_t pos = 0;
    // Splitting L"a\0bc\0\0" gives "a" and "bc". The first empty string ends the list, so later
    // strings are dropped, and a last string with no NUL runs to the end of the data.
    while (pos < wide.size()) {
        size_t end = wide.find(L'\0', pos);
        if (end == std::wstring::npos) end = wide.size();
        if (end == pos) break;
        values.push_back(text::WideToUtf8(std::wstring_view(wide).substr(pos, end - pos)));
        pos = end + 1;
    }
    return values;
}

std::optional<std::string> Key::ReadBinary(std::string_view name) const { return QueryRaw(name, nullptr); }

std::optional<RawValue> Key::Read(std::string_view name) const {
    uint32_t kind = 0;
    std::optional<std::string> data = QueryRaw(name, &kind);
    if (!data) return std::nullopt;
    return RawValue{static_cast<Type>(kind), std::move(*data)};
}

bool Key::WriteRaw(std::string_view name, Type type, const void* data, size_t size) {
    // cbData is a DWORD, so a larger size would be cut by the cast; it is refused instead.
    if (!handle_ || size > MAXDWORD) return false;
    return RegSetValueExW(AsKey(handle_), Wide(name).c_str(), 0, static_cast<DWORD>(type),
                          static_cast<const BYTE*>(data), static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool Key::WriteString(std::string_view name, std::string_view value) {
    const std::wstring wide = Wide(value);
    // The +1 stores the terminating NUL that c_str provides: "ab" is written as 6 bytes.
    return WriteRaw(name, Type::String, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

bool Key::WriteExpandString(std::string_view name, std::string_view value) {
    const std::wstring wide = Wide(value);
    return WriteRaw(name, Type::ExpandString, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

bool Key::WriteDword(std::string_view name, uint32_t value) {
    return WriteRaw(name, Type::Dword, &value, sizeof value);
}

bool Key::WriteMultiString(std::string_view name, const std::vector<std::string>& values) {
    std::wstring list;
    for (const std::string& v : values) {
        const std::wstring wide = Wide(v);
        if (wide.empty() || wide.find(L'\0') != std::wstring::npos) return false;  // would end the list early
        list += wide;
        list += L'\0';
    }
    // The extra NUL ends the list; an empty vector is written as a single NUL of 2 bytes.
    list += L'\0';
    return WriteRaw(name, Type::MultiString, list.data(), list.size() * sizeof(wchar_t));
}

bool Key::WriteBinary(std::string_view name, std::string_view bytes) {
    return WriteRaw(name, Type::Binary, bytes.data(), bytes.size());
}

bool Key::Write(std::string_view name, const RawValue& value) {
    // The type is written as it stands, so a value with a type number outside the enum goes back
    // as it was read.
    return WriteRaw(name, value.type, value.bytes.data(), value.bytes.size());
}

bool Key::DeleteValue(std::string_view name) {
    if (!handle_) return false;
    // An absent value also gives false, since RegDeleteValueW then reports an error.
    return RegDeleteValueW(AsKey(handle_), Wide(name).c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> Key::SubKeyNames() const {
    std::vector<std::string> names;
    if (!handle_) return names;
    for (const std::wstring& name : SubKeysOf(AsKey(handle_))) names.push_back(text::WideToUtf8(name));
    return names;
}

std::vector<std::string> Key::ValueNames() const {
    std::vector<std::string> names;
    if (!handle_) return names;
    std::wstring name(16384, L'\0');  // the longest value name Windows allows is 16,383 characters
    for (DWORD index = 0;; ++index) {
        // Reset on every pass because RegEnumValueW overwrites it with the returned name's length.
        DWORD length = static_cast<DWORD>(name.size());
        LONG r = RegEnumValueW(AsKey(handle_), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r == ERROR_SUCCESS) names.push_back(text::WideToUtf8(std::wstring_view(name.data(), length)));
        if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) break;
    }
    return names;
}

// Opens for reading only, so a key that exists but cannot be read reports false.
bool KeyExists(Root root, std::string_view path, View view) { return Key::Open(root, path, view).has_value(); }

bool DeleteKey(Root root, std::string_view path, View view) {
    if (IsWholeRoot(path)) return false;
    // A key that still has subkeys is not deleted and gives false; an absent one gives true.
    LONG r = DeleteEmptyKey(RootKey(root), Wide(path), view);
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

bool CopyTree(Root root, std::string_view from, std::string_view to, View view) {
    // Each value is copied as raw type and bytes, so text, numbers and unknown types all keep
    // their form.
    std::optional<Key> source = Key::Open(root, from, view);
    std::optional<Key> target = Key::Create(root, to, view);
    if (!source || !target) return false;
    bool ok = true;
    for (const std::string& name : source->ValueNames()) {
        std::optional<RawValue> value = source->Read(name);
        ok = value && target->Write(name, *value) && ok;
    }
    for (const std::string& child : source->SubKeyNames())
        ok = CopyTree(root, std::string(from) + "\\" + child, std::string(to) + "\\" + child, view) && ok;
    return ok;
}

bool DeleteTree(Root root, std::string_view path, View view) {
    if (IsWholeRoot(path)) return false;
    return DeleteTreeBelow(RootKey(root), Wide(path), view);
}

}  // namespace reg
