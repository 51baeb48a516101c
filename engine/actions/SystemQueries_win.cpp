// The system answers for variables: known folders through SHGetFolderPathW (present on Windows XP),
// registry reads in an explicit view, the local date and new GUIDs.
#include "engine/actions/SystemQueries.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>

#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace actions {
namespace {

// SHGetFolderPathW needs a MAX_PATH buffer. SHGFP_TYPE_CURRENT asks for the folder's current
// location, and the null token means the current user. Any failure, such as a folder that does not
// exist, gives nullopt.
std::optional<std::string> ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return std::nullopt;
    return text::WideToUtf8(path);
}

template <typename Getter>
std::optional<std::string> SystemPath(Getter getter) {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = getter(path, MAX_PATH + 1);
    // On success these getters return the length without the terminator. When the buffer is too
    // small they return the size needed, which is larger than MAX_PATH here, and 0 means failure.
    // A path of exactly MAX_PATH characters still fits.
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    return text::WideToUtf8(std::wstring_view(path, length));
}

reg::Root RootOf(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot: return reg::Root::ClassesRoot;
        case RegistryRoot::CurrentUser: return reg::Root::CurrentUser;
        case RegistryRoot::Users: return reg::Root::Users;
        case RegistryRoot::LocalMachine: break;
    }
    // LocalMachine is returned both for its own case and for any value outside the enum.
    return reg::Root::LocalMachine;
}

std::optional<reg::Key> OpenKey(RegistryRoot root, std::string_view path, bool view64) {
    // The view is always explicit, 64-bit or 32-bit, never the process's redirected default.
    return reg::Key::Open(RootOf(root), path, view64 ? reg::View::Bit64 : reg::View::Bit32);
}

// Wide text of registry string data, which may lack its terminator or carry several.
std::wstring WideData(const std::string& data) {
    // An odd trailing byte is dropped, so 7 bytes give 3 wide characters. memcpy copies the raw
    // bytes, which need not be aligned for wchar_t.
    std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
    if (!wide.empty()) memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
    return wide;
}

// Every trailing null is removed, however many there are; a null inside the text stays.
std::string StringData(const std::string& data) {
    std::wstring wide = WideData(data);
    while (!wide.empty() && wide.back() == L'\0') wide.pop_back();
    return text::WideToUtf8(wide);
}

std::string MultiStringData(const std::string& data) {
    const std::wstring wide = WideData(data);
    std::string joined;
    size_t start = 0;
    // Reading stops at the first empty entry, which ends the list: "A\0B\0\0" gives "A\r\nB". Data
    // that starts with a null gives "", and a last entry without a terminator is still taken
    // through npos.
    while (start < wide.size() && wide[start] != L'\0') {
        size_t end = wide.find(L'\0', start);
        if (end == std::wstring::npos) end = wide.size();
        if (!joined.empty()) joined += "\r\n";
        joined += text::WideToUtf8(wide.substr(start, end - start));
        start = end + 1;
    }
    return joined;
}

class WindowsSystemQueries : public SystemQueries {
public:
    std::optional<std::string> Folder(KnownFolder folder) override {
        switch (folder) {
            case KnownFolder::Windows: return SystemPath(GetWindowsDirectoryW);
            case KnownFolder::System: return SystemPath(GetSystemDirectoryW);
            // The lambda swaps the argument order, because GetTempPathW takes the size first.
            case KnownFolder::Temp: return SystemPath([](wchar_t* b, UINT n) { return GetTempPathW(n, b); });
            case KnownFolder::Fonts: return ShellFolder(CSIDL_FONTS);
            case KnownFolder::Documents: return ShellFolder(CSIDL_PERSONAL);
            case KnownFolder::CommonDocuments: return ShellFolder(CSIDL_COMMON_DOCUMENTS);
            case KnownFolder::SendTo: return ShellFolder(CSIDL_SENDTO);
            case KnownFolder::Favorites: return ShellFolder(CSIDL_FAVORITES);
            case KnownFolder::CommonFavorites: return ShellFolder(CSIDL_COMMON_FAVORITES);
            case KnownFolder::Templates: return ShellFolder(CSIDL_TEMPLATES);
            case KnownFolder::AppData: return ShellFolder(CSIDL_APPDATA);
            case KnownFolder::CommonAppData: return ShellFolder(CSIDL_COMMON_APPDATA);
            case KnownFolder::LocalAppData: return ShellFolder(CSIDL_LOCAL_APPDATA);
            case KnownFolder::Desktop: return ShellFolder(CSIDL_DESKTOPDIRECTORY);
            case KnownFolder::CommonDesktop: return ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
            case KnownFolder::StartMenu: return ShellFolder(CSIDL_STARTMENU);
            case KnownFolder::CommonStartMenu: return ShellFolder(CSIDL_COMMON_STARTMENU);
            case KnownFolder::Programs: return ShellFolder(CSIDL_PROGRAMS);
            case KnownFolder::CommonPrograms: return ShellFolder(CSIDL_COMMON_PROGRAMS);
            case KnownFolder::Startup: return ShellFolder(CSIDL_STARTUP);
            case KnownFolder::CommonStartup: return ShellFolder(CSIDL_COMMON_STARTUP);
        }
        // This is reached only for a value outside the enum.
        return std::nullopt;
    }

    std::optional<RegistryValue> ReadRegistry(RegistryRoot root, std::string_view path, std::string_view name,
                                              bool view64) override {
        std::optional<reg::Key> key = OpenKey(root, path, view64);
        if (!key) return std::nullopt;
        std::optional<reg::RawValue> raw = key->Read(name);
        if (!raw) return std::nullopt;
        const std::string& data = raw->bytes;
        const auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(data[i])); };

        RegistryValue value;
        // The cases compare reg::Type, cast to DWORD, against the Windows REG_* numbers, so both
        // must use the same values.
        switch (static_cast<DWORD>(raw->type)) {
            case REG_SZ:
            case REG_EXPAND_SZ:
                value.type = RegistryValue::Type::String;
                value.text = StringData(data);
                break;
            case REG_MULTI_SZ:
                value.type = RegistryValue::Type::MultiString;
                value.text = MultiStringData(data);
                break;
            case REG_DWORD:
                // Data too short for the type is treated like a missing value; extra bytes are
                // ignored.
                if (data.size() < 4) return std::nullopt;
                value.type = RegistryValue::Type::DWord;
                // The value is little-endian: the bytes 78 56 34 12 give 0x12345678.
                value.number = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
                break;
            case REG_QWORD:
                if (data.size() < 8) return std::nullopt;
                value.type = RegistryValue::Type::QWord;
                // Shifting from the last byte down leaves byte 0 as the lowest byte, so the value
                // is little-endian like the DWORD.
                for (int i = 7; i >= 0; --i) value.number = (value.number << 8) | byte(i);
                break;
            default:
                // Every other type, including REG_NONE and REG_DWORD_BIG_ENDIAN, keeps its raw
                // bytes. Only REG_BINARY is labelled Binary.
                value.type = raw->type == reg::Type::Binary ? RegistryValue::Type::Binary : RegistryValue::Type::Other;
                value.bytes.assign(data.begin(), data.end());
                break;
        }
        return value;
    }

    std::optional<std::vector<std::string>> RegistrySubkeys(RegistryRoot root, std::string_view path,
                                                            bool view64) override {
        std::optional<reg::Key> key = OpenKey(root, path, view64);
        if (!key) return std::nullopt;
        return key->SubKeyNames();
    }

    std::optional<std::vector<std::string>> RegistryValueNames(RegistryRoot root, std::string_view path,
                                                               bool view64) override {
        std::optional<reg::Key> key = OpenKey(root, path, view64);
        if (!key) return std::nullopt;
        return key->ValueNames();
    }

    Date Today() override {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return {now.wYear, now.wMonth, now.wDay};
    }

    std::string ShortDate() override {
        wchar_t buffer[128] = {};
        int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buffer, 128);
        // GetDateFormatW counts the terminator, so 0 means failure and 1 means an empty string;
        // both give "".
        return length > 1 ? text::WideToUtf8(std::wstring_view(buffer, static_cast<size_t>(length) - 1)) : "";
    }

    std::optional<std::string> NewGuid() override {
        GUID guid;
        if (FAILED(CoCreateGuid(&guid))) return std::nullopt;
        wchar_t buffer[40] = {};
        // The braced GUID is 38 characters plus the terminator, which fits in 40. StringFromGUID2
        // returns 0 when the buffer is too small.
        if (StringFromGUID2(guid, buffer, 40) == 0) return std::nullopt;
        return text::UpperCase(text::WideToUtf8(buffer));
    }

    uint32_t SystemLanguageId() override { return GetSystemDefaultLangID(); }

    // The whole value, however long (the 259-character limit of fixed buffers does not apply).
    std::string Environment(const std::string& name) override {
        std::wstring wideName = text::Utf8ToWide(name);
        // An empty name returns "" without asking Windows.
        if (wideName.empty()) return {};
        std::vector<wchar_t> buffer(260);
        for (;;) {
            DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
            // An undefined variable gives 0 and reads as empty.
            if (length == 0) return {};
            // On success the length excludes the terminator and is below the buffer size.
            // Otherwise it is the size needed, terminator included, so the buffer grows and the
            // call is retried. The loop also copes with a value that grows between calls.
            if (length < buffer.size()) return text::WideToUtf8(std::wstring_view(buffer.data(), length));
            buffer.resize(length);
        }
    }

    bool FileExists(const std::string& path) override {
        DWORD attributes = GetFileAttributesW(text::Utf8ToWide(path).c_str());
        // A directory does not count as a file, and a missing or unreadable path gives false.
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool FolderExists(const std::string& path) override {
        // An empty path is rejected without asking Windows.
        if (path.empty()) return false;
        DWORD attributes = GetFileAttributesW(text::Utf8ToWide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
};

}  // namespace

// Each call returns a new instance, which holds no state of its own.
std::unique_ptr<SystemQueries> MakeWindowsSystemQueries() { return std::make_unique<WindowsSystemQueries>(); }

}  // namespace actions
