/*
 * Carries out the author's edits to the installation file lists: adding files and folders, editing
 * and removing tree items, setting per-item options, choosing the source directory and planning
 * link files. Added files live in project.addedFiles as records of source, destination, if-exists
 * choice and uninstall flag. Source directory items live in project.sourceFiles; removals and
 * option changes on them are kept as fileOptions entries ending in "?D" or "?E...". Most edits end
 * with UpdateAutomaticEntries, so the uninstaller and updater entries follow the lists, or with
 * SetModified. Removal builds one SourceListIndex per call, marks entries in it and compacts the
 * list at the end.
 */
#include "builder/project/InstallationEdits.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "builder/project/BuilderText.h"
#include "builder/project/DirectoryListing.h"
#include "builder/project/FileTree.h"
#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace project {

namespace {

// Both the existing list and the incoming batch must be under this size for duplicates to be asked
// about. Otherwise records are appended without a check.
constexpr size_t kDuplicateCheckLimit = 500;  // larger batches and lists skip the duplicate check
constexpr std::string_view kInstallDirPrefix = "<InstallDir>\\";

// Only the first occurrence, found without case, is replaced; an empty from returns s unchanged.
// Example: in "C:\Src\a.txt", "c:\src" becomes "<InstallDir>", giving "<InstallDir>\a.txt".
std::string ReplaceFirstNoCase(const std::string& s, const std::string& from, const std::string& to) {
    const size_t at = text::FindNoCase(s, from);
    if (at == std::string::npos || from.empty()) return s;
    return s.substr(0, at) + to + s.substr(at + from.size());
}

// A path with "\" separators only, for comparing stored and host paths.
std::string Backslashed(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// Matches anywhere in haystack, not only at its start.
bool ContainsUpper(const std::string& haystack, const std::string& needle) {
    return text::UpperCase(haystack).find(text::UpperCase(needle)) != std::string::npos;
}

// The stored source of a file: relative to the project folder when "Use Relative Paths" is on and it
// lies inside that folder.
std::string StoredSource(const Project& project, const BuilderContext& context, const std::string& hostPath) {
    std::string stored = ToStoredPath(hostPath);
    if (!stored.empty() && stored.back() == '/') stored.back() = '\\';  // a folder ends with "\" in every form
    if (!project.options.relativePath) return stored;
    const std::string path = Backslashed(hostPath);
    const std::string projectFolder = Backslashed(ProjectFolder(project, context)) + "\\";
    // The trailing separators keep "C:\Proj2" from matching "C:\Proj". Example: project "C:\Proj"
    // and file "C:\Proj\bin\a.dll" give "bin\a.dll". A file outside the folder keeps its full
    // stored path.
    if (!ContainsUpper(FolderOf(path) + "\\", projectFolder)) return stored;
    return ReplaceFirstNoCase(path, projectFolder, "");
}

// Appends one record after the duplicate check; false when the author kept the existing one.
bool AppendRecord(Project& project, const BuilderContext& context, AddedFile record, bool checkDuplicates,
                  FilesFeedback& feedback) {
    if (checkDuplicates) {
        // Once the author agrees, the earlier record with this destination is removed and the new
        // one goes to the end of the list. Declining drops the new record instead.
        if (const int existing = FindAddedFile(project, record.destination); existing >= 0) {
            if (!feedback.Ask(context.texts.Get("TabInstall", 30) + "\r\n" + record.destination + "\r\n\r\n" +
                              context.texts.Get("Messages", 14))) {
                return false;
            }
            project.addedFiles.erase(project.addedFiles.begin() + existing);
        }
    }
    project.addedFiles.push_back(std::move(record));
    return true;
}

std::string RelativeTreePath(const std::string& treePath) {
    // Example: "<InstallDir>\bin\a.dll" gives "bin\a.dll". Paths under other roots are returned
    // whole.
    return text::StartsWithNoCase(treePath, kInstallDirPrefix) ? treePath.substr(kInstallDirPrefix.size()) : treePath;
}

void EraseIf(std::vector<std::string>& list, const std::function<bool(const std::string&)>& predicate) {
    list.erase(std::remove_if(list.begin(), list.end(), predicate), list.end());
}

uint64_t FileSize(const std::string& path) {
    fs::File file;
    if (!file.Open(path, fs::File::Mode::ReadShared)) return 0;
    // A file that cannot be opened, or whose size cannot be read, counts as 0 bytes.
    return file.Size().value_or(0);
}

}  // namespace

void AddFiles(Project& project, const BuilderContext& context, const std::vector<std::string>& files,
              const AddSettings& settings, FilesFeedback& feedback, const std::string& base) {
    // An empty batch returns before the automatic entries are refreshed.
    if (files.empty()) return;
    // Files are skipped with a message only when a single file is added; in a larger batch they
    // are skipped silently.
    const bool single = files.size() == 1;
    // Without a base, the first file's folder is the prefix that the destination folder replaces
    // in every path. For example, "C:\Src\a.txt" with destination "<InstallDir>\docs" becomes
    // "<InstallDir>\docs\a.txt".
    const std::string keptBase = Backslashed(base.empty() ? FolderOf(files.front()) : base);
    const bool checkDuplicates =
        project.addedFiles.size() < kDuplicateCheckLimit && files.size() < kDuplicateCheckLimit;
    for (const std::string& file : files) {
        if (project.options.excludeHiddenFiles && IsHiddenPath(file)) {
            if (single) {
                feedback.Inform(
                    "This file is hidden.\r\nOption \"Do not add hidden files and folders\" is selected "
                    "in the File Options.");
            }
            continue;
        }
        if (IsExcludedByExtension(FileNameOf(file), project.options.excludeExtensions)) {
            if (single) {
                feedback.Inform("Option \"Do not add files with extensions: " + project.options.excludeExtensions +
                                "\" is used in the File Options.");
            }
            continue;
        }
        // The settings' file name is used only for a single file, renaming it at its destination.
        const std::string destination =
            !settings.fileName.empty() && single
                ? settings.destinationFolder + "\\" + settings.fileName
                : ReplaceFirstNoCase(Backslashed(file), keptBase, settings.destinationFolder);
        // A declined duplicate only skips this file; the rest of the batch goes on.
        AppendRecord(project, context,
                     AddedFile{StoredSource(project, context, file), destination, settings.ifExists,
                               settings.uninstall ? "1" : "0"},
                     checkDuplicates, feedback);
    }
    UpdateAutomaticEntries(project);
}

void AddFolder(Project& project, const BuilderContext& context, const std::string& folder, const AddSettings& settings,
               bool includeLastFolderName, FilesFeedback& feedback,
               const std::function<bool(size_t entries)>& confirmEntries) {
    std::string root = Backslashed(folder);
    while (!root.empty() && root.back() == '\\') root.pop_back();
    ScanSettings scan;
    scan.excludeHidden = project.options.excludeHiddenFiles;
    scan.excludeEmptyFolders = project.options.excludeEmptyFolders;
    scan.excludeExtensions = project.options.excludeExtensions;
    scan.progress = context.scanProgress;
    ScanResult result;
    ScanFolder(ToHostPath(root), scan, result);
    // The caller sees the entry count after the scan and can cancel before any record is added.
    if (confirmEntries && !confirmEntries(result.entries.size())) return;
    // With the last folder name the folder's parent is what the destination folder replaces.
    const std::string replaced = includeLastFolderName ? FolderOf(root) + "\\" : root;
    const std::string replacement =
        includeLastFolderName ? settings.destinationFolder + "\\" : settings.destinationFolder;
    const bool checkDuplicates =
        project.addedFiles.size() < kDuplicateCheckLimit && result.entries.size() < kDuplicateCheckLimit;
    for (const std::string& entry : result.entries) {
        const std::string destination = ReplaceFirstNoCase(Backslashed(entry), replaced, replacement);
        AppendRecord(project, context,
                     AddedFile{StoredSource(project, context, entry), destination, settings.ifExists,
                               settings.uninstall ? "1" : "0"},
                     checkDuplicates, feedback);
    }
    UpdateAutomaticEntries(project);
}

void EditAddedItems(Project& project, const BuilderContext& context, const std::vector<EditedItem>& items,
                    const std::string& source, const AddSettings& settings) {
    const std::string uninstall = settings.uninstall ? "1" : "0";
    auto applyOptions = [&](AddedFile& file) {
        file.ifExists = settings.ifExists;
        file.uninstall = uninstall;
    };
    // For one file, the record is found by tree path. Its source is restored only when the text
    // changed, and its destination is rebuilt from the folder and the file name.
    if (items.size() == 1 && !items[0].isFolder) {
        const int index = FindAddedFile(project, items[0].treePath);
        // An unknown path changes nothing and skips the automatic-entry refresh.
        if (index < 0) return;
        AddedFile& file = project.addedFiles[static_cast<size_t>(index)];
        if (source != file.source) file.source = StoredSource(project, context, ToHostPath(source));
        file.destination = settings.destinationFolder + "\\" + settings.fileName;
        applyOptions(file);
    } else if (items.size() == 1) {
        for (AddedFile& file : project.addedFiles) {
            if (!ContainsUpper(file.destination, items[0].treePath)) continue;
            file.destination = ReplaceFirstNoCase(file.destination, items[0].treePath, settings.destinationFolder);
            applyOptions(file);
        }
    } else {
        // For several items, each matched file is moved directly into the destination folder under
        // its own name, so the structure below a selected folder is flattened.
        for (const EditedItem& item : items) {
            for (AddedFile& file : project.addedFiles) {
                const bool match = item.isFolder ? ContainsUpper(file.destination, item.treePath)
                                                 : text::EqualsNoCase(file.destination, item.treePath);
                if (!match) continue;
                file.destination = settings.destinationFolder + "\\" + FileNameOf(file.destination);
                applyOptions(file);
            }
        }
    }
    UpdateAutomaticEntries(project);
}

namespace {

// The source file list prepared once for looking up many tree items: every entry in upper case with
// "\\" separators and exact paths found through an index, so that selecting thousands of files
// costs one pass over the list, not one per file. Entries taken out are only marked.
class SourceListIndex {
public:
    SourceListIndex(const Project& project, const BuilderContext& context) {
        // Without a source directory the index stays empty: Holds is always false and Compact
        // leaves the list alone.
        if (project.sourceDir.empty()) return;
        sourceDir_ = Backslashed(ResolveProjectPath(project.sourceDir, project, context));
        upper_.reserve(project.sourceFiles.size());
        for (const std::string& entry : project.sourceFiles) {
            upper_.push_back(text::UpperCase(Backslashed(entry)));
            // A multimap keeps entries that become equal in upper case, so each of them can be
            // found and marked.
            exact_.emplace(upper_.back(), upper_.size() - 1);
        }
        // The flags run parallel to upper_, so positions stay valid for the project's list until
        // Compact runs.
        removed_.assign(upper_.size(), false);
    }

    // Whether the tree path stands for entries still in the list (a file, or a folder holding some).
    bool Holds(const std::string& treePath) const {
        // Only tree paths containing the root marker, matched without case, can stand for source
        // directory entries.
        if (sourceDir_.empty() || !ContainsUpper(treePath, "<INSTALLDIR>")) return false;
        const std::string path = HostPath(treePath);
        // Exact lookups try the path as a file entry and with a trailing "\" as a folder entry.
        // The substring scan then finds a folder through any remaining entry below it. For
        // example, "<InstallDir>\bin" with source "C:\Src" gives "C:\SRC\BIN", which
        // "C:\SRC\BIN\A.DLL" contains.
        for (const std::string& key : {path, path + "\\"}) {
            for (auto [at, last] = exact_.equal_range(key); at != last; ++at) {
                if (!removed_[at->second]) return true;
            }
        }
        for (size_t i = 0; i < upper_.size(); ++i) {
            if (!removed_[i] && upper_[i].find(path) != std::string::npos) return true;
        }
        return false;
    }

    // Marks what removing the item takes out, returning those entries' positions: a file its own
    // entry, a folder every entry whose path contains the folder's.
    std::vector<size_t> Take(const std::string& treePath, bool isFolder) {
        const std::string path = HostPath(treePath);
        std::vector<size_t> taken;
        if (!isFolder) {
            // A file takes only entries equal to its path, not the "\"-ended folder form.
            for (auto [at, last] = exact_.equal_range(path); at != last; ++at) taken.push_back(at->second);
        } else {
            for (size_t i = 0; i < upper_.size(); ++i)
                if (upper_[i].find(path) != std::string::npos) taken.push_back(i);
        }
        // Positions marked by earlier calls are dropped, so each entry is returned once and its
        // size is subtracted only once.
        std::erase_if(taken, [&](size_t i) { return removed_[i]; });
        for (size_t i : taken) removed_[i] = true;
        return taken;
    }

    void TakeAll() { removed_.assign(upper_.size(), true); }

    // Drops the marked entries from the list the index was built from.
    void Compact(std::vector<std::string>& entries) const {
        // Only the list the index was built from, with the same length, is compacted; any other
        // length leaves it untouched.
        if (removed_.size() != entries.size()) return;
        size_t next = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (removed_[i]) continue;
            // Compacts in place, keeping the order of the entries that remain.
            if (next != i) entries[next] = std::move(entries[i]);
            ++next;
        }
        entries.resize(next);
    }

private:
    std::string HostPath(const std::string& treePath) const {
        // Swaps the root marker for the source directory and upper-cases the result, so it
        // compares directly with upper_.
        return text::UpperCase(text::ReplaceAllNoCase(treePath, "<InstallDir>", sourceDir_));
    }

    std::string sourceDir_;
    std::vector<std::string> upper_;
    std::vector<bool> removed_;
    std::unordered_multimap<std::string, size_t> exact_;
};

// Clears the source directory and every added file under "<InstallDir>". Added files under other
// roots stay, and the main executable is cleared only when it lies under that root.
void RemoveAll(Project& project, SourceListIndex& sources) {
    project.sourceDir.clear();
    if (ContainsUpper(project.mainExe, "<InstallDir>")) project.mainExe.clear();
    sources.TakeAll();
    project.fileOptions.clear();
    project.sourceSize = 0;
    project.uninstall = false;
    project.updater = false;
    project.addedFiles.erase(
        std::remove_if(project.addedFiles.begin(), project.addedFiles.end(),
                       [](const AddedFile& f) { return ContainsUpper(f.destination, "<INSTALLDIR>"); }),
        project.addedFiles.end());
    UpdateAutomaticEntries(project);
}

void RemoveOne(Project& project, SourceListIndex& sources, const EditedItem& item) {
    const std::string& treePath = item.treePath;
    if (text::EqualsNoCase(treePath, "<InstallDir>")) return RemoveAll(project, sources);
    // The uninstaller and updater items are removed by turning their option off;
    // UpdateAutomaticEntries then drops their entries.
    if (project.uninstall && text::EqualsNoCase(treePath, "<InstallDir>\\" + project.uninstallFileName)) {
        project.uninstall = false;
        return UpdateAutomaticEntries(project);
    }
    if (project.updater && text::EqualsNoCase(treePath, "<InstallDir>\\Updater.exe")) {
        project.updater = false;
        return UpdateAutomaticEntries(project);
    }
    if (text::EqualsNoCase(project.mainExe, treePath)) project.mainExe.clear();
    // An item the source list does not hold is an added file. A folder takes every added file
    // whose destination contains its path.
    if (!sources.Holds(treePath)) {
        if (!item.isFolder) {
            if (const int index = FindAddedFile(project, treePath); index >= 0) {
                project.addedFiles.erase(project.addedFiles.begin() + index);
            }
        } else {
            project.addedFiles.erase(
                std::remove_if(project.addedFiles.begin(), project.addedFiles.end(),
                               [&](const AddedFile& f) { return ContainsUpper(f.destination, treePath); }),
                project.addedFiles.end());
        }
    } else {
        if (project.packageType != kDataInside) return;  // the external data file holds these items
        for (size_t i : sources.Take(treePath, item.isFolder)) {
            const std::string& entry = project.sourceFiles[i];
            // The size is lowered by at most its current value, so it stops at zero instead of
            // wrapping. For example, 100 minus a 150-byte file gives 0.
            if (!IsFolderEntry(entry)) project.sourceSize -= std::min(FileSize(entry), project.sourceSize);
        }
        // The removal is kept as the item's path relative to the root plus "?D", e.g.
        // "bin\a.dll?D".
        project.fileOptions.push_back(RelativeTreePath(treePath) + "?D");
    }
    project.SetModified();
}

size_t CountNodes(const std::vector<TreeNode>& nodes, size_t enough) {
    size_t count = 0;
    for (const TreeNode& node : nodes) {
        count += 1 + CountNodes(node.children, enough);
        // Counting stops once enough nodes are found, so callers can test a small bound without
        // walking a large tree.
        if (count >= enough) break;
    }
    return count;
}

}  // namespace

bool IsSourceDirectoryItem(const Project& project, const BuilderContext& context, const std::string& treePath) {
    // Builds a full index on every call; SourceDirectoryItems builds one for a whole list of
    // paths.
    return SourceListIndex(project, context).Holds(treePath);
}

std::vector<std::string> SourceDirectoryItems(const Project& project, const BuilderContext& context,
                                              const std::vector<std::string>& treePaths) {
    const SourceListIndex sources(project, context);
    std::vector<std::string> held;
    for (const std::string& path : treePaths)
        if (sources.Holds(path)) held.push_back(path);
    return held;
}

void RemoveItems(Project& project, const BuilderContext& context, const std::vector<EditedItem>& items) {
    SourceListIndex sources(project, context);
    for (const EditedItem& item : items) RemoveOne(project, sources, item);
    // Compaction waits until every item is processed, because Take returns positions into the
    // uncompacted list.
    sources.Compact(project.sourceFiles);
    // A single removal that leaves the tree with its root alone also forgets the main executable and
    // the automatic entries, which no longer have anything to belong to.
    if (items.size() == 1 && CountNodes(BuildFileTree(project, context), 2) < 2) {
        project.mainExe.clear();
        if (project.uninstall || project.updater) {
            project.uninstall = project.updater = false;
            UpdateAutomaticEntries(project);
        }
    }
}

void RestoreExclusions(Project& project, const BuilderContext& context) {
    // Dropping every "?D" entry and rescanning brings the removed source items back.
    EraseIf(project.fileOptions, [](const std::string& entry) { return entry.find("?D") != std::string::npos; });
    ScanSourceDirectory(project, context, false);
    UpdateAutomaticEntries(project);
}

void SetSourceItemOptions(Project& project, const std::vector<std::string>& treePaths, bool isFolder,
                          const std::string& ifExists, bool uninstall) {
    auto& options = project.fileOptions;
    // "Overwrite" with removal on is what items without an entry get: such edits delete entries.
    const bool defaults = ifExists == "1" && uninstall;
    for (const std::string& treePath : treePaths) {
        // The root's entry has an empty path, which occurs in every relative path.
        const bool root = text::EqualsNoCase(treePath, "<InstallDir>");
        // The root's empty relative path is a prefix of every entry, so setting the root clears
        // all "?E" entries.
        const std::string relative = root ? std::string() : RelativeTreePath(treePath);
        const std::string upper = text::UpperCase(relative);
        // Entry form: relative path, "?E", the if-exists choice, then "1" or "0" for removal, e.g.
        // "bin\a.dll?E20".
        const std::string entry = relative + "?E" + ifExists + (uninstall ? "1" : "0");
        if (isFolder || root) {
            // For a folder, every "?E" entry whose text starts with the folder's path, compared
            // without case, is dropped. A single entry for the folder then replaces them unless
            // the values are the defaults.
            EraseIf(options, [&](const std::string& e) {
                return e.find("?E") != std::string::npos && text::UpperCase(e).rfind(upper, 0) == 0;
            });
            if (!defaults) options.push_back(entry);
            continue;
        }
        // For a file, the first entry containing the path directly followed by "?E" is updated,
        // deleted or appended.
        const auto found = std::find_if(options.begin(), options.end(), [&](const std::string& e) {
            return text::UpperCase(e).find(upper + "?E") != std::string::npos;
        });
        if (defaults) {
            if (found != options.end()) options.erase(found);
        } else if (found != options.end()) {
            *found = entry;
        } else {
            options.push_back(entry);
        }
    }
    project.SetModified();
}

void CreateFolder(Project& project, const std::string& base, const std::string& name) {
    std::string folder = name;
    // One trailing "\" is removed; an empty name adds nothing.
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (folder.empty()) return;
    // An empty source and a destination ending in "\" make this a folder record, which is how
    // RefreshFiles tells folders apart.
    project.addedFiles.push_back(AddedFile{"", base + "\\" + folder + "\\", "1", "1"});
    UpdateAutomaticEntries(project);
}

void SetMainExe(Project& project, bool withShortcuts) {
    const bool hasMainExe = !project.mainExe.empty();
    if (hasMainExe) project.launchFileName = "<MainExecutable>";
    project.launchFile = hasMainExe;
    if (withShortcuts) {
        auto& shortcuts = project.shortcuts;
        auto eraseFirst = [&](auto predicate) {
            if (auto found = std::find_if(shortcuts.begin(), shortcuts.end(), predicate); found != shortcuts.end()) {
                shortcuts.erase(found);
            }
        };
        // Removes the first "<AppName>" shortcut in "<ProgramsMenu>" and the first whose location
        // contains "Desktop>". New ones are added below only when there is a main executable.
        eraseFirst([](const Record& r) { return r.size() > 1 && r[1] == "<AppName>" && r[0] == "<ProgramsMenu>"; });
        eraseFirst([](const Record& r) {
            return r.size() > 1 && r[1] == "<AppName>" && r[0].find("Desktop>") != std::string::npos;
        });
        if (hasMainExe) {
            const std::string folder = FolderOf(project.mainExe);
            for (const char* location : {"<ProgramsMenu>", "<Desktop>"}) {
                // Both shortcuts start in the main executable's folder.
                shortcuts.push_back(
                    Record{location, "<AppName>", "<MainExecutable>", "", "", folder, "", "0", "Normal", "No"});
            }
        }
    }
    project.SetModified();
}

std::vector<std::string> ChooseSourceDirectory(Project& project, const BuilderContext& context,
                                               const std::string& folder, FilesFeedback& feedback) {
    std::string stored = ToStoredPath(folder);
    if (!stored.empty() && project.options.relativePath) {
        const std::string projectFolder = Backslashed(ProjectFolder(project, context)) + "\\";
        // The source is stored relative only when the folder lies inside the project folder.
        // Otherwise the full path is kept and the author is advised to copy the folder.
        if (ContainsUpper(Backslashed(folder), projectFolder)) {
            stored = ReplaceFirstNoCase(Backslashed(folder), projectFolder, "");
        } else {
            feedback.Inform(
                "Option \"Use Relative Path\" is selected in the File Options dialog.\r\n\r\nIn this case, "
                "it is recommended to copy this folder to the project folder:\r\n\r\n\"" +
                FolderOf(projectFolder) + "\"\r\n\r\nAnd then, specify it as Source Directory.");
        }
    }
    project.sourceDir = stored;
    project.sourceSize = 0;
    project.sourceFiles.clear();
    project.fileOptions.clear();
    project.mainExe.clear();
    // Choosing a folder always resets the list, the options and the main executable; an empty
    // choice leaves the source directory cleared.
    if (stored.empty()) return {};
    ScanSettings settings;
    settings.excludeHidden = project.options.excludeHiddenFiles;
    settings.excludeEmptyFolders = project.options.excludeEmptyFolders;
    settings.excludeExtensions = project.options.excludeExtensions;
    settings.collectCandidates = true;
    settings.progress = context.scanProgress;
    ScanResult result;
    const std::string resolved = ResolveProjectPath(stored, project, context);
    // A missing folder leaves an empty list and size 0.
    if (fs::DirectoryExists(resolved)) ScanFolder(resolved, settings, result);
    project.sourceFiles = std::move(result.entries);
    project.sourceSize = result.size;
    UpdateAutomaticEntries(project);
    // The scan's main-executable candidates go back to the caller to choose from.
    return result.mainExeCandidates;
}

LinkFile PlanLinkFile(const Project& project, const BuilderContext& context, const std::string& chosen,
                      bool relativePath) {
    const std::string name = FileNameOf(chosen);
    LinkFile file{"<SetupTempDir>\\" + name, ToStoredPath(chosen), {}};
    // Without relative paths the link keeps the chosen file's full stored path.
    if (!relativePath) return file;
    const std::string projectFolder = ProjectFolder(project, context);
    const std::string prefix = Backslashed(projectFolder) + "\\";
    // Example: project "C:\Proj". The file "C:\Proj\doc\lic.txt" is stored as "doc\lic.txt". The
    // file "D:\x\lic.txt" is stored as "lic.txt", with copyTo "C:\Proj\lic.txt" telling the caller
    // where to copy it.
    if (text::StartsWithNoCase(Backslashed(chosen), prefix)) {
        file.source = Backslashed(chosen).substr(prefix.size());
    } else {
        file.source = name;
        file.copyTo = projectFolder + HostSeparator() + name;
    }
    return file;
}

void RecordLinkFile(Project& project, const LinkFile& file) {
    if (const int index = FindAddedFile(project, file.link); index >= 0) {
        // An existing record for the link only gets the new source; its other fields stay.
        project.addedFiles[static_cast<size_t>(index)].source = file.source;
    } else {
        project.addedFiles.push_back(AddedFile{file.source, file.link, "1", "1"});
    }
}

void RefreshFiles(Project& project, const BuilderContext& context) {
    if (!project.sourceDir.empty()) ScanSourceDirectory(project, context, true);
    const ProjectOptions& options = project.options;
    const std::string extensions = text::Trim(options.excludeExtensions);
    if (options.excludeHiddenFiles || options.excludeEmptyFolders || !extensions.empty()) {
        auto& files = project.addedFiles;
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [&](const AddedFile& f) {
                                       // An empty source or one ending in "\" is a folder record.
                                       // All such records are dropped when the empty-folders
                                       // option is on.
                                       const bool folder = f.source.empty() || f.source.back() == '\\';
                                       if (folder) return options.excludeEmptyFolders;
                                       const std::string source = ResolveProjectPath(f.source, project, context);
                                       // Records whose source file no longer exists are kept.
                                       if (!fs::FileExists(source)) return false;
                                       if (options.excludeHiddenFiles &&
                                           (IsHiddenPath(source) || IsHiddenPath(FolderOf(source)))) {
                                           return true;
                                       }
                                       return !extensions.empty() &&
                                              IsExcludedByExtension(FileNameOf(source), extensions);
                                   }),
                    files.end());
    }
    UpdateAutomaticEntries(project);
}

}  // namespace project
