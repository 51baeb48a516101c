// What the variable resolvers and definitions ask Windows: known folders, registry reads, the date,
// new GUIDs. The portable code decides; SystemQueries_win.cpp answers with the W APIs (folders via
// SHGetFolderPathW, which Windows XP has).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace actions {

enum class KnownFolder {
    Windows,  // GetWindowsDirectory
    System,   // GetSystemDirectory, as reported to this process
    Temp,     // the user's temporary folder
    Fonts,
    Documents,
    CommonDocuments,
    SendTo,
    Favorites,
    CommonFavorites,
    Templates,
    AppData,  // roaming
    CommonAppData,
    LocalAppData,
    Desktop,
    CommonDesktop,
    StartMenu,
    CommonStartMenu,
    Programs,
    CommonPrograms,
    Startup,
    CommonStartup,
};

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

struct RegistryValue {
    enum class Type { String /* REG_SZ, REG_EXPAND_SZ */, DWord, QWord, MultiString, Binary, Other };
    Type type = Type::Other;
    std::string text;     // String: the text; MultiString: entries joined by CR LF
    uint64_t number = 0;  // DWord, QWord
    std::string bytes;    // Binary and Other: the raw data
};

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

class SystemQueries {
public:
    virtual ~SystemQueries() = default;

    // The folder's path as Windows reports it; nullopt when Windows does not report it.
    virtual std::optional<std::string> Folder(KnownFolder folder) = 0;

    // A value of an existing key, read without creating anything; nullopt when the key or the value
    // is missing. view64 reads the 64-bit view, otherwise the 32-bit view.
    virtual std::optional<RegistryValue> ReadRegistry(RegistryRoot root, std::string_view key, std::string_view name,
                                                      bool view64) = 0;
    // Names of the key's subkeys or of its values, in the order Windows lists them; nullopt when the
    // key does not open.
    virtual std::optional<std::vector<std::string>> RegistrySubkeys(RegistryRoot root, std::string_view key,
                                                                    bool view64) = 0;
    virtual std::optional<std::vector<std::string>> RegistryValueNames(RegistryRoot root, std::string_view key,
                                                                       bool view64) = 0;

    virtual Date Today() = 0;
    virtual std::string ShortDate() = 0;               // today in the user's short date format
    virtual std::optional<std::string> NewGuid() = 0;  // "{XXXXXXXX-...}" in upper case
    virtual uint32_t SystemLanguageId() = 0;
    virtual std::string Environment(const std::string& name) = 0;  // empty when not defined
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
};

// The Windows implementation (SystemQueries_win.cpp).
std::unique_ptr<SystemQueries> MakeWindowsSystemQueries();

}  // namespace actions
