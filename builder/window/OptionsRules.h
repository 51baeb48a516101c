// The Options dialog's decisions that need no window: its state for the project in force, what OK
// applies and stores, "Load Settings from Registry", and when OK must refresh the files tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/project/BuilderSettings.h"
#include "builder/project/Project.h"

namespace window {

// The dialog's tabs, in order.
enum class OptionsTab { General = 0, FileOptions = 1, PrerequisiteLinks = 2 };

// What the dialog shows: the builder's language and start-up choices, the options and prerequisite
// links in force for the project, and "Common Options" on unless the project keeps options of its
// own.
project::BuilderSettings OptionsInForce(const project::BuilderSettings& settings, const project::Project& project);

// OK: the dialog's state becomes the builder's and the project's. With "Common Options" on the
// options and links are the shared ones from now on; off, the project keeps them ([Options]) and the
// shared ones stay as they were.
void ApplyOptions(const project::BuilderSettings& dialog, project::BuilderSettings& settings,
                  project::Project& project);

// One value OK stores under the builder's settings key: a number (flags and choices) or a text.
struct StoredSetting {
    std::string_view name;
    std::string value;
    bool isText = false;
};
// What OK stores: "OptionOnStartup" and "OptionCheckForUpdates", then, only with "Common Options" on,
// "OptionCommonSettings", the project and file options and the six links. "Language" is stored
// beside them, under the product key.
std::vector<StoredSetting> SettingsToStore(const project::BuilderSettings& dialog);

// "Load Settings from Registry": every stored project and file option and link replaces the
// dialog's; a missing value leaves its control, except "OptionEncryptData", whose absence clears
// "Encrypt Sensitive Data". "Common Options" and the start-up choices are not touched.
void ReadSharedOptions(const project::SettingsSource& stored, project::BuilderSettings& dialog);

// OK's warning: an extension list that is not empty (trimmed) and holds no ".".
bool ExtensionsLackDot(std::string_view extensions);

// OK refreshes the files tree when hiding, empty folders or the tree view changed since the dialog
// was activated, or the author edited the extension list.
bool OptionsNeedRefresh(const project::ProjectOptions& atActivation, const project::ProjectOptions& now,
                        bool extensionsEdited);

}  // namespace window
