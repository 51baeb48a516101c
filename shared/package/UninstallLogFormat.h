// The uninstall log's format, defined once for the engine that writes it and for the uninstaller and
// the update checker that read it: its file name, section names, [General] keys and the layout of
// every record.
//
// File layout (UTF-8 with byte-order mark, CRLF):
//   [General]        named keys (general::k...)
//   [Messages]       "0".."9"   the language file's [Uninstall] texts
//   [Updater]        "0".."28"  the language file's [Updater] texts
//   [Files] [Folders] [RegistryKeys] [RegistryValues] [INIValues]
//                    "0","1",... numbered by a running counter; duplicates are written
//   every other record section
//                    "0","1",... a text already present (ignoring case) is not written again
// Record texts:
//   Files, Folders           full path (folders without trailing backslash)
//   RegistryKeys             V ROOT "\" path                       (FormatRegistryKey)
//   RegistryValues           V ROOT "\" path "*?" value name       (FormatRegistryValue)
//   INIValues                file "*?" section "*?" key            (FormatIniValue)
//   Environment              "W"S name "*?" previous | "U"S name "*?" text | "D"S name
//   ActiveX, .NET-Assembly, TypeLibrary, Fonts, ScreenSaver   full path of the file
//   Wallpaper                the wallpaper set before the installation (may be empty)
//   Exec* sections           command "*?" parameters "*?" show "*?" wait "*?" admin
// V is the registry view the key was written in: "D" the package's own view, "3" 32-bit, "6"
// 64-bit; ROOT is always a long name such as "HKEY_LOCAL_MACHINE"; S is the first letter of an
// environment variable's level ("D", "U", "S").
//
// Values are single INI lines: a line break inside a value (an expanded "<#>") is stored as "<#>",
// so readers turn "<#>" back into a line break.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shared/win/Registry.h"

namespace logformat {

// The log in the setup temporary folder, written there before it is copied beside the uninstaller.
inline constexpr std::string_view kLogName = "Uninstall.ini";

// The log that belongs to an uninstaller (a file name or a full path): a trailing ".exe" (any case)
// becomes ".ini", any other name gets ".ini" appended, so the log never replaces the uninstaller.
std::string LogNameFor(std::string_view uninstallerName);

inline constexpr std::string_view kGeneral = "General";
inline constexpr std::string_view kMessages = "Messages";  // keys "0" .. kMessageCount - 1
inline constexpr std::string_view kUpdater = "Updater";    // keys "0" .. kUpdaterTextCount - 1
inline constexpr int kMessageCount = 10;
inline constexpr int kUpdaterTextCount = 29;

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
inline constexpr size_t kLogSectionCount = 15;

// "Files", "INIValues", ".NET-Assembly", ...
std::string_view SectionName(LogSection section);
// Files .. IniValues: numbered by a running counter, duplicates written.
inline constexpr size_t kCountedSections = 5;
constexpr bool IsCounted(LogSection section) { return static_cast<size_t>(section) < kCountedSections; }

// [General] keys, in the order the install run writes them. Flags are "1" or "0".
namespace general {
inline constexpr std::string_view kAppName = "AppName";
inline constexpr std::string_view kAppVersion = "AppVersion";
inline constexpr std::string_view kGuid = "GUID";
inline constexpr std::string_view kCurrentUser = "CurrentUser";
inline constexpr std::string_view kAdmin = "Admin";
inline constexpr std::string_view kX64 = "x64";
inline constexpr std::string_view kInstallDir = "InstallDir";
inline constexpr std::string_view kMainExecutable = "MainExecutable";
inline constexpr std::string_view kProgramGroupDir = "ProgramGroupDir";
inline constexpr std::string_view kSilentMode = "SilentMode";
inline constexpr std::string_view kUninstallForce = "UninstallForce";
inline constexpr std::string_view kUninstallRestart = "UninstallRestart";
inline constexpr std::string_view kUninstallSettingsCommand = "UninstallSettingsCommand";
inline constexpr std::string_view kUninstallUrl = "UninstallURL";
inline constexpr std::string_view kCloseMainExe = "CloseMainExe";
inline constexpr std::string_view kCloseApp = "CloseApp";
inline constexpr std::string_view kCloseAppName = "CloseAppName";
inline constexpr std::string_view kUpdateUrl = "UpdateURL";
inline constexpr std::string_view kCheckUpdaterTitle = "CheckUpdaterTitle";
inline constexpr std::string_view kCheckUseDownloader = "CheckUseDownloader";
inline constexpr std::string_view kUpdaterNewDialog = "UpdaterNewDialog";
inline constexpr std::string_view kAllowChangeUpdate = "AllowChangeUpdate";
inline constexpr std::string_view kAutoCheckUpdate = "AutoCheckUpdate";
inline constexpr std::string_view kUpdateFrequency = "UpdateFrequency";
inline constexpr std::string_view kAutoSilentUpdate = "AutoSilentUpdate";
inline constexpr std::string_view kCheckUpdateOnLaunch = "CheckUpdateOnLaunch";
inline constexpr std::string_view kCheckSmartNotification = "CheckSmartNotification";
inline constexpr std::string_view kUpdateSmartMethod = "UpdateSmartMethod";
inline constexpr std::string_view kCheckUpdaterParam = "CheckUpdaterParam";
inline constexpr std::string_view kUpdaterParameters = "UpdaterParameters";
inline constexpr std::string_view kRegAsmExe = "RegAsmExe";
}  // namespace general

// The view a registry record's key was written in; Default is the package's own view (64-bit for a
// 64-bit package, 32-bit otherwise).
enum class RegistryView { Default, Bits32, Bits64 };
char ViewLetter(RegistryView view);                       // 'D', '3', '6'
std::optional<RegistryView> ViewFromLetter(char letter);  // also 'd'

// A [RegistryKeys] record, or a [RegistryValues] one with its value name ("" is the default value).
struct RegistryRecord {
    RegistryView view = RegistryView::Default;
    reg::Root root = reg::Root::CurrentUser;
    std::string keyPath = {};
    std::string valueName = {};
    bool operator==(const RegistryRecord&) const = default;
};
std::string FormatRegistryKey(const RegistryRecord& record);
std::string FormatRegistryValue(const RegistryRecord& record);
// Nothing when the text is not of the form: unknown view letter, a root that is not one of the four
// long names (any case), an empty key path (the root itself) or, for a value, no "*?". Trailing
// backslashes of the key path are dropped.
std::optional<RegistryRecord> ParseRegistryKey(std::string_view text);
std::optional<RegistryRecord> ParseRegistryValue(std::string_view text);

// An extension key ("...\SOFTWARE\Classes\.E", recorded in [RegistryKeys] with its file type
// "...\SOFTWARE\Classes\Efile") that existed before the installation took it over keeps, in this
// value, the file type it named then (perhaps empty). The uninstaller then gives the extension
// back instead of deleting its key, and removes the "<type>_copy" key the install saved.
inline constexpr std::string_view kPreviousFileTypeValue = "VelmarPreviousType";
// The extension E of a record of such a key: its key path ends in "SOFTWARE\Classes\." + E (any
// case) with E not empty. Nothing for any other key.
std::optional<std::string> ExtensionOfKey(const RegistryRecord& record);

struct IniValueRecord {
    std::string file, section, key;
    bool operator==(const IniValueRecord&) const = default;
};
std::string FormatIniValue(const IniValueRecord& record);
std::optional<IniValueRecord> ParseIniValue(std::string_view text);  // exactly three fields

// What the uninstaller does with an environment variable: restore its previous value ("W"), take
// one entry out of its list ("U"), or delete it ("D").
enum class EnvironmentChange { Restore, Unlist, Delete };
// The variable's level, stored as its first letter: "D" (Default), "U" (User), "S" (System).
enum class EnvironmentLevel { Default, User, System };
// The level as the environment record writes it ("DEFAULT", "User", ...); other texts count as Default.
EnvironmentLevel LevelFromText(std::string_view level);

struct EnvironmentRecord {
    EnvironmentChange change = EnvironmentChange::Restore;
    EnvironmentLevel level = EnvironmentLevel::Default;
    std::string name;
    std::string text;  // the previous value (Restore) or the entry (Unlist); unused by Delete
    bool operator==(const EnvironmentRecord&) const = default;
};
std::string FormatEnvironment(const EnvironmentRecord& record);
// Nothing for an unknown change letter or an empty name; an unknown level letter reads as Default.
std::optional<EnvironmentRecord> ParseEnvironment(std::string_view text);

// A command of one of the three uninstall stages; show, wait and admin as the command's own record
// writes them.
struct ExecRecord {
    std::string command, parameters, show, wait, admin;
    bool operator==(const ExecRecord&) const = default;
};
std::string FormatExec(const ExecRecord& record);
// Missing trailing fields read as empty; nothing when the command is empty.
std::optional<ExecRecord> ParseExec(std::string_view text);

}  // namespace logformat
