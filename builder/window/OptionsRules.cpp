/*
 * Turns the builder's settings and the open project into the dialog's working copy
 * (OptionsInForce), and turns that copy back into settings and project on OK (ApplyOptions). It
 * also lists what OK writes (SettingsToStore) and reads stored shared options into the copy
 * (ReadSharedOptions). The copy's commonOptions flag decides where options and links go: the
 * shared settings, the project, or both. Stored flags are written as "1" or "0" and read back as
 * any whole decimal number.
 */
#include "builder/window/OptionsRules.h"

#include <cstdlib>

#include "builder/project/ProjectKeys.h"
#include "shared/text/Text.h"

namespace window {

project::BuilderSettings OptionsInForce(const project::BuilderSettings& settings, const project::Project& project) {
    project::BuilderSettings dialog = settings;
    dialog.commonOptions = !project.ownOptions;
    dialog.options = project.options;
    // Index i runs over the builder's link list into project.fixedPrerequisites, so the project
    // must hold at least that many entries.
    for (size_t i = 0; i < dialog.prerequisiteLinks.size(); ++i) {
        dialog.prerequisiteLinks[i] = project.fixedPrerequisites[i].link;
    }
    return dialog;
}

void ApplyOptions(const project::BuilderSettings& dialog, project::BuilderSettings& settings,
                  project::Project& project) {
    settings.language = dialog.language;
    settings.onStartup = dialog.onStartup;
    settings.checkForUpdates = dialog.checkForUpdates;
    // Only with Common Options on do the shared options and links change; the project below gets
    // the same values either way.
    if (dialog.commonOptions) {
        settings.options = dialog.options;
        settings.prerequisiteLinks = dialog.prerequisiteLinks;
    }
    project.ownOptions = !dialog.commonOptions;
    project.options = dialog.options;
    for (size_t i = 0; i < dialog.prerequisiteLinks.size(); ++i) {
        project.fixedPrerequisites[i].link = dialog.prerequisiteLinks[i];
    }
    // The project is marked modified on every OK, even when nothing differs.
    project.SetModified();
}

std::vector<StoredSetting> SettingsToStore(const project::BuilderSettings& dialog) {
    std::vector<StoredSetting> values = {
        {"OptionOnStartup", std::to_string(dialog.onStartup)},
        {"OptionCheckForUpdates", dialog.checkForUpdates ? "1" : "0"},
    };
    // With Common Options off nothing project-related is stored, so the stored shared values keep
    // whatever was saved before.
    if (!dialog.commonOptions) return values;
    values.push_back({"OptionCommonSettings", "1"});
    for (const auto& key : project::keys::OptionKeys()) {
        // Option keys whose member is neither a bool nor a string are skipped.
        if (auto flag = std::get_if<bool project::ProjectOptions::*>(&key.member)) {
            values.push_back({key.name, dialog.options.**flag ? "1" : "0"});
        } else if (auto text = std::get_if<std::string project::ProjectOptions::*>(&key.member)) {
            values.push_back({key.name, dialog.options.**text, true});
        }
    }
    for (size_t i = 0; i < dialog.prerequisiteLinks.size(); ++i) {
        values.push_back({project::keys::kFixedPrerequisiteKeys[i].link, dialog.prerequisiteLinks[i], true});
    }
    return values;
}

void ReadSharedOptions(const project::SettingsSource& stored, project::BuilderSettings& dialog) {
    for (const auto& key : project::keys::OptionKeys()) {
        const std::optional<std::string> value = stored(key.name);
        if (auto flag = std::get_if<bool project::ProjectOptions::*>(&key.member)) {
            // Flags accept any whole decimal after trimming: " 2 " gives true and "0" gives false,
            // while "yes" or "" leave the control as it was.
            const std::string number = value ? text::Trim(*value) : std::string();
            char* end = nullptr;
            const long parsed = std::strtol(number.c_str(), &end, 10);
            if (!number.empty() && *end == '\0') {
                dialog.options.** flag = parsed != 0;
            } else if (!value && key.name == "OptionEncryptData") {
                dialog.options.encryptData = false;
            }
        } else if (auto text = std::get_if<std::string project::ProjectOptions::*>(&key.member)) {
            // A stored empty text still replaces the dialog's text.
            if (value) dialog.options.** text = *value;
        }
    }
    for (size_t i = 0; i < dialog.prerequisiteLinks.size(); ++i) {
        if (auto link = stored(project::keys::kFixedPrerequisiteKeys[i].link)) dialog.prerequisiteLinks[i] = *link;
    }
}

bool ExtensionsLackDot(std::string_view extensions) {
    const std::string trimmed = text::Trim(extensions);
    // " exe" gives true; "*.exe" and "  " give false.
    return !trimmed.empty() && trimmed.find('.') == std::string::npos;
}

bool OptionsNeedRefresh(const project::ProjectOptions& atActivation, const project::ProjectOptions& now,
                        bool extensionsEdited) {
    return extensionsEdited || atActivation.excludeHiddenFiles != now.excludeHiddenFiles ||
           atActivation.excludeEmptyFolders != now.excludeEmptyFolders || atActivation.noTreeView != now.noTreeView;
}

}  // namespace window
