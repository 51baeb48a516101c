// The installation files of a project: the source directory scan with its exclusions, the added
// files list with its two automatic entries, the file option entries ("?E" per-item options and "?D"
// exclusions) and what the build needs from them: each source entry's destination and flags.
//
// Scans list every folder sorted by name (ordinal, byte order of the UTF-8 name), so the source file
// list and everything built from it never depend on the order a file system returns entries in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace project {

// Told how far a scan is: once with 0 when it starts, with the number of entries found so far every
// kScanProgressStep entries, and with done set when it ends.
using ScanProgress = std::function<void(size_t found, bool done)>;
inline constexpr size_t kScanProgressStep = 500;

struct ScanSettings {
    bool excludeHidden = false;        // "Do not add hidden files and folders"
    bool excludeEmptyFolders = false;  // "Do not add empty folders"
    std::string excludeExtensions;     // "Do not add files with extensions:" (".bak;.tmp")
    // Exclusion entries ("?D") apply only when set and at least one file option entry exists.
    bool useExclusions = false;
    std::vector<std::string> fileOptions;
    std::string sourceDirText;       // the source directory field as typed (exclusions are matched with it)
    bool collectCandidates = false;  // main-executable candidates (a new source directory)
    ScanProgress progress;           // may be empty
};

struct ScanResult {
    std::vector<std::string> entries;  // host paths; empty folders end with the host separator
    uint64_t size = 0;                 // bytes of the files found (unreadable files count 0)
    std::vector<std::string> mainExeCandidates;
};

// Scans folder (host path, with or without final separator) recursively. Appends to result.
void ScanFolder(const std::string& folder, const ScanSettings& settings, ScanResult& result);

// ".bak;.tmp" style rule: the file has an extension and it, upper-cased with ";", occurs in the list.
bool IsExcludedByExtension(std::string_view fileName, std::string_view extensionList);
// A "?D" entry joined to the source directory text occurs in the path (both compared upper-cased,
// separators as "\").
bool IsExcludedByEntry(std::string_view path, const std::vector<std::string>& fileOptions,
                       std::string_view sourceDirText);

// Removes entries made redundant by exclusions (each "?D" entry removes the other entries about
// the same item or below it).
void CompactFileOptions(std::vector<std::string>& fileOptions);
// Number of exclusion entries (longer than 2 characters, last character "D").
size_t ExclusionCount(const std::vector<std::string>& fileOptions);

// Rescans the resolved source directory into project.sourceFiles and project.sourceSize, with the
// project's options; useExclusions as on load and Refresh.
void ScanSourceDirectory(Project& project, const BuilderContext& context, bool useExclusions);

// Adds or removes the uninstaller and updater entries of the added files list as "Include
// Uninstaller" and "Include 'Velmar Updater' tool" say.
void UpdateAutomaticEntries(Project& project);

// Position of the added file with this destination (without regard to case), or -1.
int FindAddedFile(const Project& project, std::string_view destination);

// True for a source file list entry that is an empty folder.
bool IsFolderEntry(std::string_view entry);
// The path of a source file list entry relative to the resolved source directory, with "\"
// separators ("Docs\a.txt", "Empty\" for a folder).
std::string RelativeSourcePath(std::string_view entry, std::string_view resolvedSourceDir);
// The destination of a source file list entry: "<InstallDir>\" + its relative path.
std::string SourceEntryDestination(std::string_view entry, std::string_view resolvedSourceDir);
// The flag characters (if-exists digit, uninstall digit) of a source entry with this relative path:
// the first "?E" entry whose path occurs in it decides; "11" otherwise.
std::string SourceEntryFlags(const std::vector<std::string>& fileOptions, std::string_view relativePath);

// The file behind a tree path: an added file with that destination (resolved source), else the
// source directory's file under the same path (listed or not); empty without a source directory.
std::string SourceOfTreePath(const Project& project, const BuilderContext& context, std::string_view treePath);

}  // namespace project
