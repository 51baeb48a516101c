// The uninstall log: the record of one installation that Uninstall.exe reverses and the update
// checker reads ("Uninstall.ini", or "Updater.ini"). The install run builds it in memory, every
// action appends its records, and the run saves it at the end or at a rollback.
//
// The format (sections, keys, record layouts) is shared with the uninstaller:
// shared/package/UninstallLogFormat.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shared/ini/IniDocument.h"
#include "shared/package/UninstallLogFormat.h"

namespace actions {

using logformat::LogSection;

class UninstallLog {
public:
    // An empty log. noCheckRegKeys is the setup option "-nocheckregkeys".
    explicit UninstallLog(bool noCheckRegKeys = false);
    // Continues a previous log: its records stay and new ones follow with higher keys.
    UninstallLog(ini::IniDocument previous, bool noCheckRegKeys);

    // A path record ([Files], [Folders], the registrations, [Wallpaper]) or a record already
    // formatted for its section.
    void Append(LogSection section, std::string_view text);
    void AppendRegistryKey(const logformat::RegistryRecord& key);
    void AppendRegistryValue(const logformat::RegistryRecord& value);
    void AppendIniValue(const logformat::IniValueRecord& value);
    void AppendEnvironment(const logformat::EnvironmentRecord& change);
    // stage: ExecAtUninstallStart, ExecBeforeUninstall or ExecAfterUninstall.
    void AppendCommand(LogSection stage, const logformat::ExecRecord& command);
    // Whether the section holds a record equal to text, ignoring case.
    bool Contains(LogSection section, std::string_view text) const;

    // Empties every non-empty [RegistryKeys] record of this key or one of its parents (same view
    // letter and root, whole key names, ignoring case), so the uninstaller does not delete a key
    // that must stay. Does nothing under "-nocheckregkeys".
    void WithdrawContainedKeys(const logformat::RegistryRecord& key);

    void SetGeneral(std::string_view key, std::string_view value);
    void SetGeneralFlag(std::string_view key, bool value);  // "1" / "0"
    void SetGeneralInteger(std::string_view key, int64_t value);
    // Writes [Messages] or [Updater] key.
    void SetText(std::string_view section, std::string_view key, std::string_view value);

    // Writes the log (UTF-8 with BOM, CRLF). False when the file cannot be written.
    bool Save(const std::string& path) const;

    const ini::IniDocument& Document() const { return document_; }

private:
    std::string Stored(std::string_view value) const;

    ini::IniDocument document_;
    std::array<uint64_t, logformat::kCountedSections> counters_{};
    bool noCheckRegKeys_ = false;
};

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
