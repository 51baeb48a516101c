// The builder's own settings: the Options dialog's state a builder starts with (its initial state,
// then what the author saved as common options) and the start-up choices. Windows keeps them in the
// registry under HKEY_CURRENT_USER "Software\Kestrova\Velmar Installer\Settings"; the Linux builder
// reads the same value names from an optional settings file (BuilderSettingsFile()).
#pragma once

#include <array>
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
    // The download links of the six built-in prerequisites ("LinkDN" ... "LinkVisualCpp"), in
    // FixedPrerequisiteKind order; each starts with its vendor's download page.
    std::array<std::string, kFixedPrerequisiteCount> prerequisiteLinks = {
        "https://dotnet.microsoft.com/download",
        "https://get.adobe.com/reader/",
        "https://www.java.com/download/",
        "https://www.microsoft.com/download/details.aspx?id=30709",
        "https://www.microsoft.com/sql-server/sql-server-downloads",
        "https://learn.microsoft.com/cpp/windows/latest-supported-vc-redist",
    };
};

// A stored value by name (registry value or settings-file key), as text; nothing when absent.
using SettingsSource = std::function<std::optional<std::string>(std::string_view name)>;

// The settings a builder starts with: the dialog's initial state, then "Language" and the start-up
// values from languageSource / settingsSource when present, and, with "Common Options" on, the
// project and file options the start-up reads (the version, hidden-file, empty-folder, extension,
// tree-view and relative-path options and the prerequisite links; the signing, compression and
// encryption options are not read at start). A value that does not parse keeps the one before.
BuilderSettings ReadBuilderSettings(const SettingsSource& languageSource, const SettingsSource& settingsSource);

// The settings of this user on this machine (see the file comment); the initial state when none
// are stored.
BuilderSettings LoadBuilderSettings();

// A project as a builder with these settings starts it: the Options dialog's options (its own when
// "Common Options" is off) and the prerequisite links (a project's required prerequisite without its own link keeps
// that link).
void ApplyBuilderSettings(const BuilderSettings& settings, Project& project);

}  // namespace project
