/*
 * Scans a source folder tree into a flat list of host paths, maps those entries to installation
 * destinations and flags, and keeps the project's added files list in step with its options.
 * ScanSourceDirectory copies the project's options into ScanSettings. ScanFolder pairs those
 * settings with a counter in a ScanRun, and ScanInto recurses through ListDirectory, dropping
 * hidden items, excluded extensions and "?D" exclusions. File option entries are an item path, a
 * '?', a letter and, for "?E", two flag characters; CompactFileOptions prunes them and
 * SourceEntryFlags reads them. UpdateAutomaticEntries adds or removes the uninstaller and updater
 * entries as the project's flags say.
 */
#include "builder/project/InstallationFiles.h"

#include <algorithm>

#include "builder/project/DirectoryListing.h"
#include "builder/project/ProjectPaths.h"
#include "shared/text/Text.h"

namespace project {

namespace {

// Found pushes before the candidate check, so a file qualifies only while the entry list, counting
// itself, stays under 100.
constexpr size_t kCandidateWindow = 100;  // candidates come from the first files found
constexpr size_t kMaxCandidates = 3;

std::string WithBackslashes(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string WithFinalSeparator(std::string path) {
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += HostSeparator();
    return path;
}

// Returns the last dot and what follows: "a.tar.gz" gives ".gz", ".profile" gives ".profile",
// "README" gives "".
std::string ExtensionOf(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

}  // namespace

// Appending ';' lets the last extension match like the others: list ".bak;.tmp" becomes
// ".BAK;.TMP;", and "x.tmp" matches by finding ".TMP;". A trimmed list under two characters
// excludes nothing.
bool IsExcludedByExtension(std::string_view fileName, std::string_view extensionList) {
    const std::string extension = ExtensionOf(fileName);
    if (extension.empty()) return false;
    std::string list = text::UpperCase(text::Trim(extensionList));
    if (list.size() < 2) return false;
    if (list.back() != ';') list += ';';
    return list.find(text::UpperCase(extension) + ";") != std::string::npos;
}

// The path may use either separator; both sides become "\" and upper case. With sourceDirText
// "C:\App", entry "Docs?D" yields "C:\App\Docs", which occurs in "C:\APP\DOCS\A.TXT".
bool IsExcludedByEntry(std::string_view path, const std::vector<std::string>& fileOptions,
                       std::string_view sourceDirText) {
    const std::string upperPath = text::UpperCase(WithBackslashes(path));
    for (const std::string& entry : fileOptions) {
        // Only entries ending in 'D' count, and the last two characters ("?D") are cut off to
        // leave the item path.
        if (entry.empty() || entry.back() != 'D' || entry.size() < 2) continue;
        const std::string excluded = std::string(sourceDirText) + "\\" + entry.substr(0, entry.size() - 2);
        if (upperPath.find(text::UpperCase(WithBackslashes(excluded))) != std::string::npos) return true;
    }
    return false;
}

namespace {

// One scan: its settings, decided once, and its count of entries found.
struct ScanRun {
    const ScanSettings& settings;
    ScanResult& result;
    bool useExclusions;
    std::string extensions;
    // Counts every entry found in this run, empty folders included, for progress reports.
    size_t found = 0;
};

void Found(ScanRun& run, std::string path) {
    run.result.entries.push_back(std::move(path));
    // Progress fires at every multiple of kScanProgressStep (500, 1000, ...), never with done set.
    if (++run.found % kScanProgressStep == 0 && run.settings.progress) run.settings.progress(run.found, false);
}

void ScanInto(const std::string& folder, ScanRun& run) {
    const ScanSettings& settings = run.settings;
    ScanResult& result = run.result;
    const std::string base = WithFinalSeparator(folder);
    const std::optional<std::vector<DirectoryEntry>> listing = ListDirectory(base);
    // A folder that cannot be listed adds nothing, not even an empty-folder entry.
    if (!listing) return;
    const std::vector<DirectoryEntry>& entries = *listing;
    for (const DirectoryEntry& entry : entries) {
        // Skipping a hidden folder here drops its whole subtree.
        if (entry.hidden && settings.excludeHidden) continue;
        const std::string path = base + entry.name;
        if (entry.isFolder) {
            // Folders are entered even when an exclusion covers them; the exclusion check filters
            // each file below instead.
            ScanInto(path, run);
            continue;
        }
        if (!run.extensions.empty() && IsExcludedByExtension(entry.name, run.extensions)) continue;
        if (run.useExclusions && IsExcludedByEntry(path, settings.fileOptions, settings.sourceDirText)) continue;
        Found(run, path);
        result.size += entry.size;
        // Candidates are taken in the order files are found, at most three, only when the settings
        // ask for them.
        if (settings.collectCandidates && result.entries.size() < kCandidateWindow &&
            result.mainExeCandidates.size() < kMaxCandidates && text::UpperCase(ExtensionOf(entry.name)) == ".EXE") {
            result.mainExeCandidates.push_back(path);
        }
    }
    // A folder without any entry (hidden ones count) is kept as an empty folder.
    if (entries.empty() && !settings.excludeEmptyFolders &&
        !(run.useExclusions && IsExcludedByEntry(base, settings.fileOptions, settings.sourceDirText))) {
        Found(run, base);
    }
}

}  // namespace

void ScanFolder(const std::string& folder, const ScanSettings& settings, ScanResult& result) {
    // Exclusions are switched off when there are no file option entries, so the per-file search is
    // skipped; the extension list is trimmed once here, not per file.
    ScanRun run{settings, result, settings.useExclusions && !settings.fileOptions.empty(),
                text::Trim(settings.excludeExtensions)};
    if (settings.progress) settings.progress(0, false);
    ScanInto(folder, run);
    if (settings.progress) settings.progress(run.found, true);
}

void CompactFileOptions(std::vector<std::string>& fileOptions) {
    for (size_t e = 0; e < fileOptions.size() && fileOptions.size() > 1; ++e) {
        // Copied by value because erasing entries below shifts the vector and a reference would
        // then name another entry.
        const std::string exclusion = fileOptions[e];
        if (exclusion.find("?D") == std::string::npos) continue;
        const size_t mark = exclusion.find('?');
        const std::string withMark = exclusion.substr(0, mark + 1);  // "Docs?"
        const std::string path = exclusion.substr(0, mark);          // "Docs"
        for (size_t i = 0; i < fileOptions.size();) {
            const std::string& other = fileOptions[i];
            const bool sameItem = text::EqualsNoCase(other.substr(0, other.find('?') + 1), withMark);
            // An entry is removed when its text before '?' equals "Docs" without regard to case,
            // or when it contains "Docs" anywhere. For ["Docs?E10", "Docs\a.txt?E01", "Docs?D"],
            // both earlier entries go, e steps back twice, and ["Docs?D"] remains.
            if (i != e && (sameItem || other.find(path) != std::string::npos)) {
                fileOptions.erase(fileOptions.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < e) --e;
            } else {
                ++i;
            }
        }
    }
}

size_t ExclusionCount(const std::vector<std::string>& fileOptions) {
    return static_cast<size_t>(std::count_if(fileOptions.begin(), fileOptions.end(), [](const std::string& entry) {
        // A bare "?D" (two characters) is not counted.
        return entry.size() > 2 && entry.back() == 'D';
    }));
}

void ScanSourceDirectory(Project& project, const BuilderContext& context, bool useExclusions) {
    // Cleared first, so an empty source directory leaves an empty list and a zero size.
    project.sourceFiles.clear();
    project.sourceSize = 0;
    if (project.sourceDir.empty()) return;
    ScanSettings settings;
    settings.excludeHidden = project.options.excludeHiddenFiles;
    settings.excludeEmptyFolders = project.options.excludeEmptyFolders;
    settings.excludeExtensions = project.options.excludeExtensions;
    settings.useExclusions = useExclusions;
    settings.fileOptions = project.fileOptions;
    // Exclusions are matched against the directory as typed, while the scan walks the resolved
    // path.
    settings.sourceDirText = project.sourceDir;
    settings.progress = context.scanProgress;
    ScanResult result;
    ScanFolder(ResolveProjectPath(project.sourceDir, project, context), settings, result);
    project.sourceFiles = std::move(result.entries);
    project.sourceSize = result.size;
}

int FindAddedFile(const Project& project, std::string_view destination) {
    for (size_t i = 0; i < project.addedFiles.size(); ++i) {
        if (text::EqualsNoCase(project.addedFiles[i].destination, destination)) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Keeps one automatic entry of the added files list in step with its option; the list is searched
// from its end, as the entry is usually the last one added.
void SyncAutomaticEntry(Project& project, bool included, const std::string& source, const std::string& destination) {
    auto& files = project.addedFiles;
    auto found = std::find_if(files.rbegin(), files.rend(),
                              [&](const AddedFile& file) { return text::EqualsNoCase(file.destination, destination); });
    if (found != files.rend() && !included) {
        // std::next(found).base() turns the reverse iterator into a forward one naming the same
        // element; only the last matching entry is erased.
        files.erase(std::next(found).base());
    } else if (found == files.rend() && included) {
        files.push_back(AddedFile{source, destination, "1", "1"});
    }
}

}  // namespace

void UpdateAutomaticEntries(Project& project) {
    SyncAutomaticEntry(project, project.uninstall, "<VIDir>\\Uninstall.exe",
                       "<InstallDir>\\" + project.uninstallFileName);
    SyncAutomaticEntry(project, project.updater, "<VIDir>\\Updater.exe", "<InstallDir>\\Updater.exe");
    // Marks the project modified even when neither entry changed.
    project.SetModified();
}

bool IsFolderEntry(std::string_view entry) { return !entry.empty() && (entry.back() == '\\' || entry.back() == '/'); }

// The prefix is searched case-insensitively anywhere in the path and cut out: entry
// "C:\App\Docs\a.txt" with "C:\app" gives "Docs\a.txt". Without a match the whole path comes back,
// with backslashes.
std::string RelativeSourcePath(std::string_view entry, std::string_view resolvedSourceDir) {
    const std::string path = WithBackslashes(entry);
    const std::string prefix = WithBackslashes(WithFinalSeparator(std::string(resolvedSourceDir)));
    const size_t pos = text::FindNoCase(path, prefix);
    if (pos == std::string::npos) return path;
    return path.substr(0, pos) + path.substr(pos + prefix.size());
}

std::string SourceEntryDestination(std::string_view entry, std::string_view resolvedSourceDir) {
    return "<InstallDir>\\" + RelativeSourcePath(entry, resolvedSourceDir);
}

std::string SourceEntryFlags(const std::vector<std::string>& fileOptions, std::string_view relativePath) {
    const std::string upperPath = text::UpperCase(relativePath);
    for (const std::string& entry : fileOptions) {
        if (entry.find("?E") == std::string::npos) continue;
        const size_t mark = entry.find('?');
        // The relative path is upper-cased but its separators are compared as given; the first
        // "?E" entry whose path occurs in it wins, so "Docs?E01" decides for "DOCS\A.TXT".
        if (upperPath.find(text::UpperCase(entry.substr(0, mark))) == std::string::npos) continue;
        // The two flag characters follow "?E"; a shorter entry keeps the defaults.
        if (entry.size() < entry.find("?E", mark) + 4) return "11";
        return entry.substr(entry.size() - 2);
    }
    return "11";
}

std::string SourceOfTreePath(const Project& project, const BuilderContext& context, std::string_view treePath) {
    if (const int index = FindAddedFile(project, treePath); index >= 0) {
        return ResolveProjectPath(project.addedFiles[static_cast<size_t>(index)].source, project, context);
    }
    if (!project.sourceDir.empty()) {
        const std::string sourceDir = ResolveProjectPath(project.sourceDir, project, context);
        // For "<InstallDir>\Docs\a.txt" with source "C:\App", the candidate is the host form of
        // "C:\App\Docs\a.txt".
        const std::string candidate =
            ToHostPath(text::ReplaceAllNoCase(WithBackslashes(treePath), "<InstallDir>", WithBackslashes(sourceDir)));
        for (const std::string& entry : project.sourceFiles) {
            // A listed entry is returned in its own spelling, so the result matches the source
            // list even when the case differs.
            if (text::EqualsNoCase(entry, candidate)) return entry;
        }
        return candidate;
    }
    return {};
}

}  // namespace project
