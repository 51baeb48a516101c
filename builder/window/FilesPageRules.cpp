/*
 * Holds the decisions of the Files and Folders tab that need no window, as free functions over
 * tree paths, project fields and text lookups; FilesPage calls them and only shows the results.
 * Tree paths are backslash-separated strings rooted at "<InstallDir>". Most comparisons either
 * upper-case both sides or use EqualsNoCase. Validating the Add Files dialog yields a problem code
 * plus the normalized folder, and AddDialogProblemText turns these into a message. Option presets
 * come from parsing "?E" entries of fileOptions or from reading addedFiles records. The follow-up
 * to a new source directory asks through a FilesFeedback and may undo the scan by clearing the
 * source fields.
 */
#include "builder/window/FilesPageRules.h"

#include <algorithm>

#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"

namespace window {
namespace {

// Root of every tree path, and the fallback destination when no folder can be derived from the
// focused node.
constexpr const char* kInstallDir = "<InstallDir>";
// RestoreQuestion lists this many excluded paths; one more exclusion becomes a final "..." line
// instead.
constexpr size_t kRestoreListLimit = 30;

// Case-insensitive substring test made by upper-casing both strings; it matches anywhere, not only
// as a prefix.
bool ContainsUpper(const std::string& haystack, const std::string& needle) {
    return text::UpperCase(haystack).find(text::UpperCase(needle)) != std::string::npos;
}

// Turns every '/' into '\' so that paths written with either separator compare equal to tree and
// source paths.
std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// "?E" followed by the if-exists digit and the uninstall digit.
ItemOptions ParseOptions(const std::string& entry) {
    // Only the first "?E" counts. Example: "Docs\a.txt?E21" gives ifExists "2" and uninstall true,
    // while "x?E" keeps ifExists "1" but gives uninstall false.
    ItemOptions options;
    const size_t at = entry.find("?E");
    // Without the marker the defaults stay: ifExists "1" and uninstall true.
    if (at == std::string::npos) return options;
    const size_t digit = at + 2;
    if (digit < entry.size() && entry[digit] >= '0' && entry[digit] <= '9') options.ifExists = entry.substr(digit, 1);
    // Once the marker is found, uninstall is true only for a literal '1', so a missing or
    // different second digit turns off the default.
    options.uninstall = digit + 1 < entry.size() && entry[digit + 1] == '1';
    return options;
}

// An entry counts as an exclusion when it is longer than two characters and its last character is
// 'D'; RestoreQuestion lists only these.
bool IsExclusion(const std::string& entry) { return entry.size() > 2 && entry.back() == 'D'; }

}  // namespace

// A path without a backslash, such as "<InstallDir>" itself, has no folder part and gives an empty
// string.
std::string TreeFolderOf(const std::string& treePath) {
    const size_t slash = treePath.rfind('\\');
    return slash == std::string::npos ? std::string() : treePath.substr(0, slash);
}

// Without a backslash the whole path is the name.
std::string TreeNameOf(const std::string& treePath) {
    const size_t slash = treePath.rfind('\\');
    return slash == std::string::npos ? treePath : treePath.substr(slash + 1);
}

// Example: two selected files give {false, false, true}, and one selected folder gives {true,
// false, true}. front() is read only when exactly one node is selected.
TreeMenuState ContextMenuState(const std::vector<TreeItem>& selection) {
    const bool one = selection.size() == 1;
    return TreeMenuState{one, one && !selection.front().isFolder, !selection.empty()};
}

// Example: a focused file "<InstallDir>\a.txt" proposes "<InstallDir>". Only a focused file path
// with no backslash at all falls back to the constant.
std::string ProposedDestination(const std::optional<TreeItem>& focused) {
    if (!focused) return kInstallDir;
    if (focused->isFolder) return focused->path;
    const std::string folder = TreeFolderOf(focused->path);
    return folder.empty() ? std::string(kInstallDir) : folder;
}

// The checks run in a fixed order and the first failing one is returned: empty destination, empty
// enabled file name, the source directory added into the root, then, for edits only, an unchanged
// listed source-directory file placed at the root.
AddDialogProblem CheckAddDialog(const AddDialogInput& input, const project::Project& project,
                                const project::BuilderContext& context, std::string& normalizedFolder) {
    // normalizedFolder is written before any return, so the caller has it for every result,
    // including the message text.
    normalizedFolder = text::Trim(input.destinationFolder);
    if (!normalizedFolder.empty() && normalizedFolder.back() == '\\') normalizedFolder.pop_back();
    if (normalizedFolder.empty()) return AddDialogProblem::EmptyDestination;
    if (input.fileNameEnabled && text::Trim(input.fileName).empty()) return AddDialogProblem::EmptyFileName;
    const bool intoInstallDir = text::EqualsNoCase(normalizedFolder, kInstallDir);
    // Compares the dialog path with the stored sourceDir text as written, not with its resolved
    // form; AddFolder mode is exempt.
    if (input.mode != AddDialogMode::AddFolder && !project.sourceDir.empty() &&
        text::EqualsNoCase(input.path, project.sourceDir) && intoInstallDir) {
        return AddDialogProblem::SourceDirectoryItself;
    }
    if (input.mode == AddDialogMode::Edit && input.fileNameEnabled && !project.sourceDir.empty() && intoInstallDir) {
        const std::string source = Backslashed(input.path);
        // The appended backslash keeps a sibling such as "C:\Src2\x" from counting as inside
        // "C:\Src".
        const std::string sourceDir =
            Backslashed(project::ResolveProjectPath(project.sourceDir, project, context)) + "\\";
        const bool listed =
            std::any_of(project.sourceFiles.begin(), project.sourceFiles.end(),
                        [&](const std::string& entry) { return text::EqualsNoCase(Backslashed(entry), source); });
        // All three conditions must hold: the source lies under the resolved source directory, the
        // file name is still its own, and the path appears in sourceFiles (both sides compared
        // with backslashes).
        if (ContainsUpper(source, sourceDir) && text::EqualsNoCase(input.fileName, project::FileNameOf(source)) &&
            listed) {
            return AddDialogProblem::SourceDirectoryFile;
        }
    }
    return AddDialogProblem::None;
}

// Only the two source-directory problems have text; EmptyDestination and EmptyFileName return
// empty. The message names the normalized destination plus the file name, e.g.
// "<InstallDir>\a.txt".
std::string AddDialogProblemText(AddDialogProblem problem, const AddDialogInput& input,
                                 const std::string& normalizedFolder, const project::BuilderTexts& texts) {
    switch (problem) {
        case AddDialogProblem::SourceDirectoryItself: return texts.Get("TabInstall", 31);
        case AddDialogProblem::SourceDirectoryFile:
            return texts.Get("TabInstall", 30) + "\r\n" + normalizedFolder + "\\" + input.fileName +
                   "\r\n\r\nYou can delete this file and add it again using button Add Files.";
        default: return {};
    }
}

std::optional<std::string> EditRefusal(const std::vector<TreeItem>& selection, const project::Project& project,
                                       const project::BuilderTexts& texts) {
    // Items are checked in selection order, and the first offending one decides the message; a
    // single selected folder is never refused here.
    for (const TreeItem& item : selection) {
        if (selection.size() > 1 && item.isFolder) return std::string("Please select one folder.");
        // The uninstaller's tree path is "<InstallDir>\" plus the project's uninstall file name,
        // and it is checked only while uninstall is on.
        const bool uninstaller = project.uninstall && text::EqualsNoCase(item.path, std::string(kInstallDir) + "\\" +
                                                                                        project.uninstallFileName);
        const bool updater = project.updater && text::EqualsNoCase(item.path, "<InstallDir>\\Updater.exe");
        if (uninstaller || updater) return item.path + "\r\n\r\n" + texts.Get("TabInstall", 32);
    }
    return std::nullopt;
}

ItemOptions SourceItemOptions(const std::vector<std::string>& fileOptions, const std::string& relativePath,
                              bool isFile) {
    // First choice: an entry containing the item's own upper-cased relative path directly followed
    // by "?E".
    const std::string own = text::UpperCase(relativePath) + "?E";
    for (const std::string& entry : fileOptions)
        if (text::UpperCase(entry).find(own) != std::string::npos) return ParseOptions(entry);
    // Folders take nothing from other entries.
    if (!isFile) return {};
    const std::string upperPath = text::UpperCase(relativePath);
    // Example: for file "Docs\a.txt", an entry "Docs?E20" has "DOCS" inside "DOCS\A.TXT", so
    // ifExists "2" and uninstall false are returned.
    for (const std::string& entry : fileOptions) {
        const size_t at = entry.find("?E");
        if (at != std::string::npos && upperPath.find(text::UpperCase(entry.substr(0, at))) != std::string::npos)
            return ParseOptions(entry);
    }
    return {};
}

ItemOptions AddedItemOptions(const project::Project& project, const TreeItem& item) {
    // Records are scanned in order and the first match wins. A folder matches any record whose
    // destination contains its path; a file matches only an equal destination.
    for (const project::AddedFile& file : project.addedFiles) {
        const bool match = item.isFolder ? ContainsUpper(file.destination, item.path)
                                         : text::EqualsNoCase(file.destination, item.path);
        // uninstall is true only for the stored text "1".
        if (match) return ItemOptions{file.ifExists, file.uninstall == "1"};
    }
    return {};
}

std::string ExclusionLinkText(const std::vector<std::string>& fileOptions, const project::BuilderTexts& texts) {
    // Example: three exclusions give "3 item(s) excluded from Source Directory" when the text
    // table has no entry; zero exclusions give an empty string.
    const size_t count = project::ExclusionCount(fileOptions);
    if (count == 0) return {};
    return text::ReplaceAll(texts.Get("TabInstall", 99, "%s item(s) excluded from Source Directory"), "%s",
                            std::to_string(count));
}

std::string RestoreQuestion(const std::string& resolvedSourceDir, const std::vector<std::string>& fileOptions) {
    std::string question = "The following files/folders (from Source Directory \"" + resolvedSourceDir +
                           "\") were removed from this project.\r\n\r\nClick Yes, to add them back to the project.\r\n";
    size_t listed = 0;
    for (const std::string& entry : fileOptions) {
        if (!IsExclusion(entry)) continue;
        // With exactly 30 exclusions, all of them are listed and no "..." follows; a 31st triggers
        // it.
        if (listed == kRestoreListLimit) {
            question += "\r\n...";
            break;
        }
        // Each exclusion contributes its text before the first '?', or the whole entry if it has
        // no '?'.
        question += "\r\n" + entry.substr(0, entry.find('?'));
        ++listed;
    }
    return question;
}

void AfterSourceDirectoryChosen(project::Project& project, const project::BuilderContext& context,
                                const std::vector<std::string>& candidates, bool firstRun,
                                project::FilesFeedback& feedback) {
    // The order of steps matters: first the main-executable offer, then the tree-view offer, then
    // the large-folder warning. On the first run several candidates only produce advice; exactly
    // one candidate is offered, and zero candidates skip this step.
    if (firstRun && candidates.size() > 1) {
        feedback.Inform(
            "It is recommended to specify the app main executable file.\r\n\r\nTo make it, right-click on the file "
            "on the \"Installation Files\" section and select \"Set as Main Executable\".");
    } else if (candidates.size() == 1 &&
               feedback.Ask("Would you like to set the following file as Main App Executable?\r\n\r\n" +
                            candidates.front())) {
        const std::string sourceDir = project::ResolveProjectPath(project.sourceDir, project, context);
        // The candidate is mapped to its installed path under the resolved source directory.
        // SetMainExe gets true where SetMainExecutable passes the user's shortcut answer.
        project.mainExe = project::SourceEntryDestination(candidates.front(), sourceDir);
        project::SetMainExe(project, true);
    }
    const size_t entries = project.sourceFiles.size();
    // Example: 5000 entries with noTreeView on lead to the tree-view offer, while 12000 entries
    // leave the tree view off without asking.
    if (project.options.noTreeView && entries <= kLargeFolderEntries &&
        feedback.Ask("Would you like to view the file structure (tree view)?\r\n\r\nOption \"Do not show files tree "
                     "view\" is selected in the File Options.")) {
        project.options.noTreeView = false;
    }
    // The warning is reached only with the tree view on and more than kLargeFolderEntries entries:
    // 12000 entries reach it, exactly 10000 do not.
    if (project.options.noTreeView || entries <= kLargeFolderEntries) return;
    if (feedback.Ask("Warning:\r\n\r\nThis folder contains more than 10000 files. Showing its file structure (tree "
                     "view) may take several minutes.\r\n\r\nIt is recommended to select the option \"Do not show "
                     "files tree view\" (see File Options).\r\n\r\nDo you want to continue anyway?")) {
        return;
    }
    // Answering No undoes the choice by clearing the source directory, its size and the scanned
    // list.
    project.sourceDir.clear();
    project.sourceSize = 0;
    project.sourceFiles.clear();
}

bool ConfirmLargeFolder(size_t entries, project::FilesFeedback& feedback) {
    // Short-circuits: at most kLargeFolderEntries entries returns true without asking.
    return entries <= kLargeFolderEntries ||
           feedback.Ask(
               "Warning:\r\n\r\nThis folder contains more than 10000 files. Showing its file structure "
               "(tree view) may take several minutes.\r\n\r\nIt is recommended to enable the option \"Do "
               "not show files tree view\" (see File Options) and then specify this folder as Source "
               "Directory.\r\n\r\nDo you want to continue anyway?");
}

}  // namespace window
