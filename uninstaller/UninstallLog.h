// The uninstall log as the uninstaller reads it: the [General] settings, the ten [Messages] texts
// and every record section in the order its records were written (numeric key order; withdrawn,
// i.e. emptied, records are dropped). The format is shared/package/UninstallLogFormat.h.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ini/IniDocument.h"
#include "shared/package/UninstallLogFormat.h"

namespace uninstall {

using logformat::LogSection;

struct GeneralSettings {
    std::string appName;
    std::string guid;
    std::string installDir;
    std::string mainExecutable;
    std::string programGroupDir;
    std::string closeApp;
    std::string closeAppName;
    std::string settingsCommand;
    std::string feedbackUrl;
    std::string regAsmExe;
    bool currentUser = false;
    bool admin = false;
    bool x64 = false;
    bool silentMode = false;
    bool force = false;
    bool restart = false;
    bool closeMainExe = false;
};

struct LogContents {
    GeneralSettings general;
    std::vector<std::string> messages;  // [Messages] "0".."9"; empty text where absent
    std::array<std::vector<std::string>, logformat::kLogSectionCount> sections;

    const std::vector<std::string>& Records(LogSection section) const { return sections[static_cast<size_t>(section)]; }
    std::vector<std::string>& Records(LogSection section) { return sections[static_cast<size_t>(section)]; }
};

// Records of a numbered section, ordered by their decimal key; keys that are not decimal numbers
// follow in file order, empty records are left out.
std::vector<std::string> ReadRecords(const ini::IniDocument& log, std::string_view section);

LogContents ReadLog(const ini::IniDocument& log);

}  // namespace uninstall
