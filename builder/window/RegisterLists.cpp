/*
 * Describes the list editors as data. Each layout gives a list schema, a title as a texts section,
 * index and literal, the fields in dialog order with their defaults and flags for reset, trim and
 * browse, and a column. The free functions hold the rules these editors apply, working on tree
 * paths split at "\" and file names split at their last dot.
 */
#include "builder/window/RegisterLists.h"

#include <algorithm>

#include "shared/text/Text.h"

namespace window {

namespace {

// Field options, short: reset on Add, trimmed on OK, "..." beside it.
constexpr bool kReset = true;
constexpr bool kTrim = true;
constexpr bool kBrowse = true;

// The last part of a tree path and the folder before it ("" without a "\").
std::string_view FileNameOf(std::string_view path) {
    // For example, "Files\bin\App.exe" gives "App.exe" and "Files\bin". A path with no "\" is all
    // file name and has an empty folder.
    const size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}
// A file name's extension with its dot ("" without one).
std::string_view ExtensionOf(std::string_view fileName) {
    // Only the last dot counts, so "a.tar.gz" gives ".gz".
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

}  // namespace

// The target comes first in the dialog although it is column 2. Only the target and the icon file
// have "...".
EditorLayout ShortcutEditorLayout() {
    return {project::ShortcutsList(),
            {"TabInstall", 50, "Create Shortcut"},
            {{kShortcutTarget, {}, "", kReset, kTrim, kBrowse},
             {kShortcutLocation, {}, "<Desktop>", kReset, kTrim},
             {kShortcutName, {}, "", kReset, kTrim},
             {kShortcutDescription, {}, "", kReset, kTrim},
             {kShortcutParameters, {}, "", kReset, kTrim},
             {kShortcutWorkingDir, {}, "", kReset, kTrim},
             {kShortcutIconFile, {}, "", kReset, kTrim, kBrowse},
             {kShortcutIconIndex, {}, "0", kReset},
             {kShortcutShow, {}, "Normal", kReset},
             {kShortcutRunAsAdmin, {"", 0, "Run as administrator"}, "No", kReset}},
            kShortcutTarget};
}

// The extension is not reset on Add, so the previous extension stays, starting from "pdf". The
// icon file is reset but not trimmed.
EditorLayout AssociationEditorLayout() {
    return {project::ExtensionsList(),
            {"TabRegsiter", 20, "Add File Association"},
            {{kAssociationExtension, {}, "pdf", false, kTrim},
             {kAssociationFile, {}, "", kReset, kTrim, kBrowse},
             {kAssociationDescription, {}, "<AppName>", kReset},
             {kAssociationIconFile, {}, "", kReset, false, kBrowse},
             {4, {}, "0", kReset}},
            kAssociationExtension};
}

// Neither the name nor the value is reset on Add, so PATH and "<InstallDir>" hold only until the
// user changes them.
EditorLayout EnvironmentEditorLayout() {
    return {project::EnvironmentsList(),
            {"TabRegsiter", 21, "Add Environment Variable"},
            {{kEnvironmentName, {}, "PATH", false, kTrim},
             {kEnvironmentValue, {}, "<InstallDir>", false, kTrim, kBrowse},
             {kEnvironmentIfExists, {}, "Append"},
             {4, {}, "Default"},
             {3, {}, "Yes"}},
            kEnvironmentName};
}

EditorLayout RegistrationEditorLayout() {
    return {project::OthersList(),
            {"TabRegsiter", 22, "Add Registration"},
            {{kRegistrationFile, {}, "", kReset, kTrim, kBrowse},
             {kRegistrationType, {"", 0, "Register as:"}, "DLL/ActiveX"},
             {2, {"TabRegsiter", 15, "Unregister on uninstall"}, "Yes", kReset}},
            kRegistrationFile,
            {"", 0, "How to install font?"}};
}

const std::vector<std::string>& ProgramGroupEntries() {
    // Each "\\" is a single backslash, as in "<CompanyName>\<AppName>".
    static const std::vector<std::string> kEntries = {"<AppName>", "<AppName> <AppVersion>", "<CompanyName>\\<AppName>",
                                                      "<CompanyName>\\<AppName> <AppVersion>"};
    return kEntries;
}

bool ShortcutExists(const std::vector<Record>& rows, std::string_view location, std::string_view name) {
    // The key is upper-cased, so "<Desktop>" and "App" give "<DESKTOP>\APP". Rows too short to
    // hold a name are skipped before they are indexed.
    const std::string key = text::UpperCase(std::string(location) + "\\" + std::string(name));
    return std::any_of(rows.begin(), rows.end(), [&](const Record& row) {
        return row.size() > kShortcutName && text::UpperCase(row[kShortcutLocation] + "\\" + row[kShortcutName]) == key;
    });
}

std::optional<TargetFields> FieldsForPickedTarget(std::string_view before, std::string_view picked) {
    // When the pick is unchanged, nothing is returned and the editor leaves the name and working
    // directory as they are.
    if (picked == before) return std::nullopt;
    std::string name(FileNameOf(picked));
    if (const std::string_view extension = ExtensionOf(name); !extension.empty()) {
        name.erase(name.find(extension), extension.size());
    }
    return TargetFields{name, std::string(FolderOf(picked))};
}

std::vector<std::pair<size_t, std::string>> ShortcutPresetFor(std::string_view treePath) {
    const std::string fileName(FileNameOf(treePath));
    std::string location = "<ProgramsMenu>";
    // For "Files\App.exe" the result is the name "App" in "<ProgramsMenu>" with the working
    // directory "Files". The two special file names must match exactly, including case.
    std::string name = fileName.substr(0, fileName.size() - ExtensionOf(fileName).size());
    if (fileName == "Uninstall.exe") {
        location = "<ProgramGroup>";
        name = "Uninstall <AppName>";
    } else if (fileName == "Updater.exe") {
        location = "<ProgramGroup>";
        name = "Check for Updates";
    }
    return {{kShortcutLocation, location},
            {kShortcutName, name},
            {kShortcutTarget, std::string(treePath)},
            {kShortcutDescription, ""},
            {kShortcutParameters, ""},
            {kShortcutWorkingDir, std::string(FolderOf(treePath))},
            {kShortcutIconFile, ""},
            {kShortcutIconIndex, "0"},
            {kShortcutShow, "Normal"},
            {kShortcutRunAsAdmin, "No"}};
}

// "pdf" passes, while ".pdf" and "" fail.
bool IsExtensionWithoutDot(std::string_view extension) { return !extension.empty() && extension.front() != '.'; }

std::optional<std::string> RegistrationTypeFor(std::string_view file) {
    // The extension comes from the file name alone and is upper-cased, so "bin\x.ocx" gives
    // "DLL/ActiveX" and "x.exe" gives nothing.
    const std::string extension = text::UpperCase(ExtensionOf(FileNameOf(file)));
    const struct {
        const char* extension;
        const char* type;
    } kTypes[] = {{".DLL", "DLL/ActiveX"}, {".OCX", "DLL/ActiveX"}, {".TLB", "Type Library"}, {".TTF", "Font"},
                  {".FON", "Font"},        {".FOT", "Font"},        {".FNT", "Font"},         {".SCR", "ScreenSaver"}};
    for (const auto& t : kTypes) {
        if (extension == t.extension) return std::string(t.type);
    }
    return std::nullopt;
}

bool IsRiskyPathChoice(std::string_view name, std::string_view ifExists) {
    // The name is compared without regard to case, but the choice must match exactly. "path" with
    // "Remove" is risky; "PATH" with "Append" is not.
    return text::UpperCase(name) == "PATH" && (ifExists == "Overwrite" || ifExists == "Remove");
}

}  // namespace window
