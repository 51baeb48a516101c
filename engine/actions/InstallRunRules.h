// The install run's decisions, apart from the Windows effects that carry them out: which [Files]
// entries are copied, what happens to a file that already exists, the progress figures, the
// folders created for a target, the protected destinations, and the command lines of 7-Zip and
// the downloader for external data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/zip/Zip.h"

namespace actions {

// Unticked components: their link fields, upper-cased, decide what the file loop leaves out.
struct ComponentSkips {
    bool skipSourceFiles = false;         // "$SOURCEDIR", "$ALLFILES", "$TOTALFILES"
    bool skipAddonFiles = false;          // "$ADDONFILES", "$ALLFILES", "$TOTALFILES"
    std::vector<std::string> exclusions;  // any other non-empty link
};
ComponentSkips SkipsFromUntickedComponents(const std::vector<std::string>& links);

// Whether entry i (target before expansion) is left out by the component choice. The update
// checker "<InstallDir>\Updater.exe" stays even when add-on files are skipped.
bool ComponentSkipsEntry(const ComponentSkips& skips, int index, int sourceFiles, std::string_view target);

// 100 / total * done rounded to the nearest integer, halves to even; 0 for an empty total.
int ProgressPercent(uint64_t done, uint64_t total);

// A target as the file label shows it: up to 50 characters as they are; longer ones as their
// beginning through the third backslash, "..\" and the file name.
std::string FileLabelText(std::string_view target);

// The folders to create for a target, outermost first: every prefix ending before a backslash,
// starting at the first backslash after the drive ("C:\a\b\f" gives "C:\a", "C:\a\b") or, for a
// path that begins with two backslashes, after the server name.
std::vector<std::string> FolderPrefixes(std::string_view target);

// Existing files. Modes: 0 ask, 1 overwrite, 2 only if newer, 3 skip.
enum class AnswerForAll { None, YesToAll, NoToAll };
enum class OverwriteAnswer { Yes, No, YesToAll, NoToAll, Closed };
enum class ExistingDecision { Replace, Skip, Ask, CompareNewer };
// The first decision for an existing file; Ask and CompareNewer are settled by the caller through
// the question (ApplyAnswer) or the comparison (NewerReplaces).
ExistingDecision DecideExisting(int mode, bool silent, AnswerForAll answerForAll);
// Turns an answer into replace (true) / skip (false) and remembers Yes to All / No to All.
// Closed is handled by the caller (ask to close the wizard).
bool ApplyAnswer(OverwriteAnswer answer, AnswerForAll& answerForAll);

// "Only if newer": by version resource when both files carry one, else by modification time (an
// installed file whose time cannot be read counts as earliest).
struct NewerInputs {
    std::optional<std::string> newVersion;        // of the package's file
    std::optional<std::string> installedVersion;  // of the file on disk
    std::optional<zip::DosDateTime> installedTime;
    zip::DosDateTime entryTime;
};
bool NewerReplaces(const NewerInputs& in);
// DOS date and time as one comparable number.
uint32_t DosStamp(zip::DosDateTime t);

// A destination the uninstaller must never remove as a whole: shorter than four characters or
// equal (ignoring case) to one of the values of the protected built-in variables.
bool IsProtectedDestination(std::string_view folder, const std::vector<std::string>& protectedValues);
// The built-in variables whose values are protected, in angle brackets.
const std::vector<std::string>& ProtectedFolderVariables();

// External data: 7-Zip's options, hidden when they begin with a lower-case "s" and are longer
// than one character (that "s" removed).
struct ExtractionOptions {
    std::string options;
    bool hidden = false;
};
ExtractionOptions ExtractionOptionsFrom(std::string_view configured);
// "x \"" + data file + "\" " + options (expanded by the caller afterwards).
std::string SevenZipArguments(std::string_view dataFile, std::string_view options);
// The file name of a download address: its text after the last "/".
std::string DownloadFileName(std::string_view address);
// A download's file name that names a file directly in the setup temporary folder: no folder part,
// drive or stream, not "." or "..", no trailing dot or space, no device name, none of the characters
// Windows refuses in file names (a double quote would also end the downloader's quoted argument).
bool IsPlainDownloadName(std::string_view name);
// "/S \"" + address + "\" /D \"" + tempDir + "\\" + file name + "\"".
std::string DownloaderArguments(std::string_view address, std::string_view tempDir, std::string_view fileName);

// A destination the run may install into: "X:\..." or "\\server\share...". Anything else (empty,
// "\folder", "folder", "X:folder") would resolve against the current drive or folder.
bool IsAbsoluteDestination(std::string_view folder);

// The Run key of the update checker and of the main program, by scope.
std::string RunKeyFor(bool currentUserScope);

}  // namespace actions
