// The builder's own settings: the Options dialog's state a builder starts with (its initial state,
// then what the author saved as common options) and the start-up choices. Windows keeps them in the
// registry under HKEY_CURRENT_USER "Software\Kestrova\Velmar Installer\Settings"; the Linux builder
// reads the same value names from an optional settings file (BuilderSettingsFile()).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "builder/project/Project.h"

namespace project {

struct BuilderSettings {
    std::string language = "English";  // "Language": the builder's user-interface language
    int onStartup = 1;                 // "OptionOnStartup": 0 new, 1 new with the wizard, 2 last project
    bool checkForUpdates = true;       // "OptionCheckForUpdates"
    bool commonOptions = true;         // "OptionCommonSettings"
    ProjectOptions options;            // the project and file options in force at start
};

// A stored value by name (registry value or settings-file key), as text; nothing when absent.
using SettingsSource = std::function<std::optional<std::string>(std::string_view name)>;

// The settings a builder starts with: the dialog's initial state, then "Language" and the start-up
// values from languageSource / settingsSource when present, and, with "Common Options" on, the
// project and file options the start-up reads (the version, hidden-file, empty-folder, extension,
// tree-view and relative-path options; the signing, compression and encryption options are not
// read at start). A value that does not parse keeps the one before.
BuilderSettings ReadBuilderSettings(const SettingsSource& languageSource, const SettingsSource& settingsSource);

// The settings of this user on this machine (see the file comment); the initial state when none
// are stored.
BuilderSettings LoadBuilderSettings();

}  // namespace project
