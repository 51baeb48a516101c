/*
 * Turns stored name/value text into BuilderSettings and copies them onto a new project. Two
 * SettingsSource callbacks supply the values, one for the language and one for everything else.
 * The helpers write each value over a default, so an absent or unparsable value keeps the default.
 * ApplyBuilderSettings then writes the options and prerequisite links into a Project.
 */
#include "builder/project/BuilderSettings.h"

#include <cstdlib>

#include "builder/project/ProjectKeys.h"
#include "shared/text/Text.h"

namespace project {
namespace {

std::optional<long> Number(const SettingsSource& source, std::string_view name) {
    std::optional<std::string> text = source(name);
    if (!text) return std::nullopt;
    std::string trimmed = text::Trim(*text);
    char* end = nullptr;
    long value = std::strtol(trimmed.c_str(), &end, 10);
    // The whole trimmed text must be a decimal number: " 3 " gives 3, while "12abc" and "" give
    // nothing.
    if (trimmed.empty() || *end != '\0') return std::nullopt;
    return value;
}

void ReadFlag(const SettingsSource& source, std::string_view name, bool& flag) {
    // Any non-zero number turns the flag on, for example "2"; text that is no number leaves the
    // flag as it was.
    if (std::optional<long> value = Number(source, name)) flag = *value != 0;
}

void ReadText(const SettingsSource& source, std::string_view name, std::string& value) {
    if (std::optional<std::string> text = source(name)) value = *text;
}

}  // namespace

BuilderSettings ReadBuilderSettings(const SettingsSource& languageSource, const SettingsSource& settingsSource) {
    BuilderSettings settings;
    if (std::optional<std::string> language = languageSource("Language"); language && !language->empty()) {
        settings.language = *language;
    }
    // A choice outside 0 to 2 keeps the default 1.
    if (std::optional<long> choice = Number(settingsSource, "OptionOnStartup");
        choice && *choice >= 0 && *choice <= 2) {
        settings.onStartup = static_cast<int>(*choice);
    }
    ReadFlag(settingsSource, "OptionCheckForUpdates", settings.checkForUpdates);
    ReadFlag(settingsSource, "OptionCommonSettings", settings.commonOptions);
    // With common options off, the stored options and prerequisite links are not read, so their
    // defaults stay.
    if (!settings.commonOptions) return settings;
    ProjectOptions& o = settings.options;
    ReadFlag(settingsSource, "OptionAutoVersionUpdate", o.autoVersionUpdate);
    ReadFlag(settingsSource, "OptionAutoVersionSet", o.autoVersionSet);
    ReadFlag(settingsSource, "OptionAutoVersionUseFile", o.autoVersionUseFile);
    ReadFlag(settingsSource, "OptionExcludeHiddenFiles", o.excludeHiddenFiles);
    ReadFlag(settingsSource, "OptionExcludeEmptyFolders", o.excludeEmptyFolders);
    ReadText(settingsSource, "OptionExcludeExtensions", o.excludeExtensions);
    ReadFlag(settingsSource, "OptionNoTreeView", o.noTreeView);
    ReadFlag(settingsSource, "OptionRelativePath", o.relativePath);
    // Index i pairs each link with the fixed prerequisite key in the same position.
    for (size_t i = 0; i < settings.prerequisiteLinks.size(); ++i) {
        ReadText(settingsSource, keys::kFixedPrerequisiteKeys[i].link, settings.prerequisiteLinks[i]);
    }
    return settings;
}

void ApplyBuilderSettings(const BuilderSettings& settings, Project& project) {
    project.ownOptions = !settings.commonOptions;
    project.options = settings.options;
    // Every fixed prerequisite's link is replaced by the one from the settings.
    for (size_t i = 0; i < settings.prerequisiteLinks.size(); ++i) {
        project.fixedPrerequisites[i].link = settings.prerequisiteLinks[i];
    }
}

}  // namespace project
