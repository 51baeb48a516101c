// The Installation page's shortcut list and the Register page's three lists (File Associations,
// Environment Variables, Others): their editors' designed layouts (fields in dialog order,
// defaults, what Add resets, what OK trims, "..." buttons) and the rules their editors apply, as
// portable code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/window/ListEditing.h"

namespace window {

EditorLayout ShortcutEditorLayout();
EditorLayout AssociationEditorLayout();
EditorLayout EnvironmentEditorLayout();
EditorLayout RegistrationEditorLayout();

enum ShortcutColumn {
    kShortcutLocation = 0,
    kShortcutName,
    kShortcutTarget,
    kShortcutDescription,
    kShortcutParameters,
    kShortcutWorkingDir,
    kShortcutIconFile,
    kShortcutIconIndex,
    kShortcutShow,
    kShortcutRunAsAdmin,
};
enum AssociationColumn { kAssociationExtension = 0, kAssociationFile, kAssociationDescription, kAssociationIconFile };
enum EnvironmentColumn { kEnvironmentName = 0, kEnvironmentValue, kEnvironmentIfExists };
enum RegistrationColumn { kRegistrationType = 0, kRegistrationFile };

// The entries of the Shortcuts tab's "Program Group name:" (free text is allowed too).
const std::vector<std::string>& ProgramGroupEntries();

// A new shortcut's location and name, "<location>\<name>", match a row's without regard to case.
bool ShortcutExists(const std::vector<Record>& rows, std::string_view location, std::string_view name);

// The shortcut editor's "..." beside the target: when the picked target differs from the one the
// field held (trimmed), the name becomes the picked file's name without its extension and the
// working directory its folder.
struct TargetFields {
    std::string name;
    std::string workingDir;
    bool operator==(const TargetFields&) const = default;
};
std::optional<TargetFields> FieldsForPickedTarget(std::string_view before, std::string_view picked);

// The fields the files tree's "Create Shortcut..." presets for a file's tree path: in the Programs
// menu under the file's name; the uninstaller and the update checker in the program group.
std::vector<std::pair<size_t, std::string>> ShortcutPresetFor(std::string_view treePath);

// An association's extension is given without its dot, and not empty.
bool IsExtensionWithoutDot(std::string_view extension);

// The registration type a picked file's extension stands for; nothing for other extensions.
std::optional<std::string> RegistrationTypeFor(std::string_view file);

// Overwriting or removing PATH may damage the system: the environment editor warns.
bool IsRiskyPathChoice(std::string_view name, std::string_view ifExists);

}  // namespace window
