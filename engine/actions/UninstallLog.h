// The uninstall log: the record of one installation that Uninstall.exe reverses and the update
// checker reads ("Uninstall.ini", or "Updater.ini"). The install run builds it in memory, every
// action appends its records, and the run saves it at the end or at a rollback.
//
// File layout (UTF-8 with byte-order mark, CRLF):
//   [General]        named keys (WriteGeneralKeys)
//   [Messages]       "0".."9"   the language file's [Uninstall] texts
//   [Updater]        "0".."28"  the language file's [Updater] texts
//   [Files] [Folders] [RegistryKeys] [RegistryValues] [INIValues]
//                    "0","1",... numbered by a running counter; duplicates are written
//   every other record section
//                    "0","1",... a text already present (ignoring case) is not written again
// Record texts:
//   Files, Folders           full path (folders without trailing backslash)
//   RegistryKeys             V ROOT "\" path                       (RegistryKeyRecord)
//   RegistryValues           V ROOT "\" path "*?" value name       (RegistryValueRecord)
//   INIValues                file "*?" section "*?" key            (IniValueRecord)
//   Environment              "W"S name "*?" previous | "U"S name "*?" text | "D"S name
//   ActiveX, .NET-Assembly, TypeLibrary, Fonts, ScreenSaver   full path of the file
//   Wallpaper                the wallpaper set before the installation (may be empty)
//   Exec* sections           command "*?" parameters "*?" show "*?" wait "*?" admin
// V is the registry view the key was written in: "D" the package's own view, "3" 32-bit, "6"
// 64-bit; ROOT is always a long name such as "HKEY_LOCAL_MACHINE".
//
// Values are single INI lines: a line break inside a value (an expanded "<#>") is stored as "<#>",
// so readers turn "<#>" back into a line break.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shared/ini/IniDocument.h"

namespace actions {

enum class LogSection {
    Files,
    Folders,
    RegistryKeys,
    RegistryValues,
    IniValues,
    Environment,
    ActiveX,
    NetAssembly,
    TypeLibrary,
    Fonts,
    ScreenSaver,
    Wallpaper,
    ExecAtUninstallStart,
    ExecBeforeUninstall,
    ExecAfterUninstall,
};

// "Files", "INIValues", ".NET-Assembly", ...
std::string_view LogSectionName(LogSection section);

class UninstallLog {
public:
    // An empty log. noCheckRegKeys is the setup option "-nocheckregkeys".
    explicit UninstallLog(bool noCheckRegKeys = false);
    // Continues a previous log: its records stay and new ones follow with higher keys.
    UninstallLog(ini::IniDocument previous, bool noCheckRegKeys);

    // Overwrite mode: copies the previous copy's log to tempLogPath and continues that copy; when
    // the previous log does not exist or the copy fails, the log starts empty.
    static UninstallLog OpenContinued(const std::string& previousLogPath, const std::string& tempLogPath,
                                      bool noCheckRegKeys);

    void Append(LogSection section, std::string_view text);
    // Whether the section holds a record equal to text, ignoring case.
    bool Contains(LogSection section, std::string_view text) const;

    // Empties every non-empty [RegistryKeys] record that occurs in text (respecting case), so the
    // uninstaller does not delete a key that must stay. Does nothing under "-nocheckregkeys".
    void WithdrawContainedKeys(std::string_view text);

    void SetGeneral(std::string_view key, std::string_view value);
    void SetGeneralFlag(std::string_view key, bool value);      // "1" / "0"
    void SetGeneralInteger(std::string_view key, int64_t value);
    // Writes [Messages] or [Updater] key.
    void SetText(std::string_view section, std::string_view key, std::string_view value);

    // Writes the log (UTF-8 with BOM, CRLF). False when the file cannot be written.
    bool Save(const std::string& path) const;

    const ini::IniDocument& Document() const { return document_; }

private:
    static constexpr size_t kCountedSections = 5;  // Files .. IniValues

    std::string Stored(std::string_view value) const;

    ini::IniDocument document_;
    std::array<uint64_t, kCountedSections> counters_{};
    bool noCheckRegKeys_ = false;
};

// Registry view letters of records.
enum class RegistryView { Default, Bits32, Bits64 };
char RegistryViewLetter(RegistryView view);  // 'D', '3', '6'

std::string RegistryKeyRecord(RegistryView view, std::string_view longRoot, std::string_view keyPath);
std::string RegistryValueRecord(RegistryView view, std::string_view longRoot, std::string_view keyPath,
                                std::string_view valueName);
std::string IniValueRecord(std::string_view file, std::string_view section, std::string_view key);
// level is the variable's level as its record writes it ("Default", "User", "System"); its first
// character is stored.
std::string EnvironmentWriteRecord(std::string_view level, std::string_view name, std::string_view previous);
std::string EnvironmentUnlistRecord(std::string_view level, std::string_view name, std::string_view entry);
std::string EnvironmentDeleteRecord(std::string_view level, std::string_view name);
std::string ExecRecord(std::string_view command, std::string_view parameters, std::string_view show,
                       std::string_view wait, std::string_view admin);

// What the [General] part needs besides the configuration.
struct GeneralValues {
    bool createUninstaller = false;  // [Setup] "Uninstall"
    bool currentUser = false;        // current-user scope
    bool admin = false;              // the engine runs with administrator rights
    bool package64 = false;          // 64-bit package
    std::string installDir;          // the destination folder
    std::string mainExecutable;      // empty: "MainExecutable" is not written
};

// Writes the [General] keys in their order with their conditions, then [Messages] from the language
// file's [Uninstall] "0".."9" and [Updater] from its [Updater] "0".."28". `expand` is ExpandText
// over the run (used for "<AppName>", "<AppVersion>", "<GUID>", "<PROGRAMGROUP>", the configured
// texts and the language texts).
void WriteGeneralKeys(UninstallLog& log, const ini::IniDocument& config, const ini::IniDocument& languageFile,
                      const GeneralValues& values, const std::function<std::string(std::string_view)>& expand);

}  // namespace actions
