// The uninstall log as the uninstaller reads it: the [General] settings, the ten [Messages] texts
// and every record section in the order its records were written (numeric key order; withdrawn,
// i.e. emptied, records are dropped).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/ini/IniDocument.h"

namespace uninstall {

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
    std::vector<std::string> files, folders, registryKeys, registryValues, iniValues, environment;
    std::vector<std::string> activeX, assemblies, typeLibraries, fonts, screenSavers, wallpapers;
    std::vector<std::string> execAtStart, execBefore, execAfter;
};

// Records of a numbered section, ordered by their decimal key; keys that are not decimal numbers
// follow in file order, empty records are left out.
std::vector<std::string> ReadRecords(const ini::IniDocument& log, std::string_view section);

LogContents ReadLog(const ini::IniDocument& log);

// The log that belongs to an uninstaller program: the same path with ".exe" at its end changed to
// ".ini" (ignoring case); a name without ".exe" gets ".ini" appended.
std::string LogPathForProgram(const std::string& programPath);

}  // namespace uninstall
