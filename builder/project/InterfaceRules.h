// The Interface page's rules that are not box switches: the setup-language list, component rows,
// the license web address, and how a chosen file's path is kept in the project.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/project/Project.h"

namespace project {

// The languages ticked after a refresh of the offered list: only the builder's own user-interface
// language, when it is offered (names compare exactly).
std::vector<std::string> RefreshedLanguages(const std::vector<std::string>& offered, const std::string& uiLanguage);

// The "Default Language" choice after the ticks changed: the first ticked language, empty for none.
std::string FirstLanguage(const std::vector<std::string>& ticked);

// The custom combo box's items as the author edits them, one per line, and back: lines end at CR LF
// (or LF alone); a line break after the last line adds no item, empty lines between items stay.
std::vector<std::string> ComboItemsFromLines(std::string_view lines);
std::string ComboItemsAsLines(const std::vector<std::string>& items);

// The component editor's size as stored: every space removed ("1 048 576" -> "1048576").
std::string ComponentSize(std::string_view typed);

// A component row in the list's column order: Component, Description, Link, Size, Enabled, Checked.
enum ComponentField {
    kComponentName,
    kComponentDescription,
    kComponentLink,
    kComponentSize,
    kComponentEnabled,
    kComponentChecked,
    kComponentFieldCount
};
// The values of a fresh component editor: empty texts, enabled "Yes", checked "No".
Record NewComponent();
// Add keeps the editor's texts from its previous use and sets enabled "Yes" and checked "No" again.
void ResetComponentForAdd(Record& values);
// Edit: every text from the row; "Enabled" and "Checked" take "Yes" or "No" matched without regard
// to case, and keep the editor's previous choice for any other text.
void FillComponentFromRow(Record& values, const Record& row);
// OK: a component needs a name (blanks alone are none); its size loses every space. False when the
// name is missing (the row is left as it was).
bool AcceptComponent(Record& row);
// The links the editor offers besides a file of the project.
inline constexpr std::string_view kComponentLinks[] = {"$AllFiles", "$SourceDir", "$AddonFiles"};

// "Add Standard Components" confirmed: the page name becomes "Select Components" when empty, "At
// least one component must be selected" and "Calculate required size:" are ticked, and the rows
// "Main Application" (the source directory, not changeable, checked) and "Additional Files" (the
// added files, changeable, unchecked) are appended.
void AddStandardComponents(Project& project);
// The question asked before.
inline constexpr std::string_view kStandardComponentsQuestion =
    "This will add two standard components: Main Application - (all files from Source Directory), and Additional "
    "Files (files that were added to project using buttons \"Add Files/Folder\". You can change component names "
    "later. Continue?";

// A license given as a web address (Modern interface): the text must contain "://".
bool IsWebAddress(std::string_view text);
inline constexpr std::string_view kExampleWebAddress = "https://www.example.com/license.html";

// The download page for more setup languages.
inline constexpr std::string_view kMoreLanguagesAddress = "https://www.example.com/languages";

// A chosen file's path with the builder's folder at its start written as "<VIDir>" (without
// regard to case); other paths unchanged. Paths use "\".
std::string WithBuilderFolderVariable(const std::string& path, const std::string& builderDir);

// The path of file relative to folder when it lies inside it (without regard to case); none when
// it lies outside.
std::optional<std::string> PathInsideFolder(const std::string& file, const std::string& folder);

}  // namespace project
