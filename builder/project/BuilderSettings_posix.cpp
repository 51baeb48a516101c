// The Linux builder's settings file: an INI document whose [Settings] section holds the same value
// names as the Windows builder's registry key ("Language" included). It is optional; its place is
// $VELMAR_BUILDER_SETTINGS when set, else $XDG_CONFIG_HOME/velmar-installer/settings.ini, else
// $HOME/.config/velmar-installer/settings.ini.
#include <cstdlib>

#include "builder/project/BuilderSettings.h"
#include "shared/ini/IniDocument.h"

namespace project {
namespace {

std::string SettingsFilePath() {
    if (const char* file = std::getenv("VELMAR_BUILDER_SETTINGS"); file != nullptr && *file != '\0') return file;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
        return std::string(config) + "/velmar-installer/settings.ini";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/velmar-installer/settings.ini";
}

}  // namespace

BuilderSettings LoadBuilderSettings() {
    const ini::IniDocument document = ini::IniDocument::Load(SettingsFilePath()).value_or(ini::IniDocument());
    const SettingsSource source = [&document](std::string_view name) -> std::optional<std::string> {
        if (!document.HasKey("Settings", name)) return std::nullopt;
        return document.ReadString("Settings", name);
    };
    return ReadBuilderSettings(source, source);
}

}  // namespace project
