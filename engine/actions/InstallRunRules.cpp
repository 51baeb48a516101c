/*
 * Holds the install run's decisions as plain functions over strings and numbers, with no Windows
 * calls. They turn unticked component links into skip rules and test each [Files] entry against
 * them, round progress and shorten file labels, and split a target into the folders to create.
 * They also settle an existing file and build the 7-Zip and downloader command lines.
 * DecideExisting gives the first step for an existing file; the caller settles Ask through
 * ApplyAnswer and CompareNewer through NewerReplaces.
 */
#include "engine/actions/InstallRunRules.h"

#include <algorithm>

#include "shared/fs/PathRules.h"
#include "shared/text/Text.h"
#include "shared/version/Version.h"

namespace actions {

ComponentSkips SkipsFromUntickedComponents(const std::vector<std::string>& links) {
    ComponentSkips skips;
    for (const std::string& link : links) {
        // Upper-casing makes links match without regard to case; an empty link is ignored rather
        // than becoming an exclusion that would match every target.
        std::string upper = text::UpperCase(link);
        if (upper.empty()) continue;
        if (upper == "$SOURCEDIR") {
            skips.skipSourceFiles = true;
        } else if (upper == "$ADDONFILES") {
            skips.skipAddonFiles = true;
        } else if (upper == "$ALLFILES" || upper == "$TOTALFILES") {
            skips.skipSourceFiles = skips.skipAddonFiles = true;
        } else {
            skips.exclusions.push_back(upper);
        }
    }
    return skips;
}

bool ComponentSkipsEntry(const ComponentSkips& skips, int index, int sourceFiles, std::string_view target) {
    // Entries are ordered source files first. With sourceFiles 3, indexes 0 to 2 are source files
    // and index 3 is the first add-on file.
    if (skips.skipSourceFiles && index < sourceFiles) return true;
    if (skips.skipAddonFiles && index >= sourceFiles && target != "<InstallDir>\\Updater.exe") return true;
    if (skips.exclusions.empty()) return false;
    // Exclusions are substring matches on the unexpanded target. The link "docs" becomes "DOCS"
    // and leaves out "<InstallDir>\Docs\a.txt", since that is "<INSTALLDIR>\DOCS\A.TXT"
    // upper-cased.
    std::string upper = text::UpperCase(target);
    return std::any_of(skips.exclusions.begin(), skips.exclusions.end(),
                       [&](const std::string& e) { return upper.find(e) != std::string::npos; });
}

int ProgressPercent(uint64_t done, uint64_t total) {
    if (total == 0) return 0;
    // Exact rational rounding: the quotient of 100 * done by total, halves to the even neighbour.
    uint64_t n = 100 * done, q = n / total, r = n % total;
    // With done 1 and total 8, n = 100, q = 12 and r = 4; 2r equals total and q is even, so the
    // result stays 12. With done 3, q = 37 and r = 4; q is odd, so the result is 38.
    if (2 * r > total || (2 * r == total && (q & 1))) ++q;
    return static_cast<int>(q);
}

std::string FileLabelText(std::string_view target) {
    if (target.size() <= 50) return std::string(target);
    size_t pos = 0;
    // pos ends on the third backslash; a long target with fewer than three is shown whole.
    for (int i = 0; i < 3; ++i) {
        pos = target.find('\\', i == 0 ? 0 : pos + 1);
        if (pos == std::string_view::npos) return std::string(target);
    }
    size_t last = target.rfind('\\');
    // "C:\Program Files\Some Vendor\Some App\bin\x64\library.dll" (57 characters) becomes
    // "C:\Program Files\Some Vendor\..\library.dll".
    return std::string(target.substr(0, pos + 1)) + "..\\" + std::string(target.substr(last + 1));
}

std::vector<std::string> FolderPrefixes(std::string_view target) {
    std::vector<std::string> out;
    size_t start;
    // For "\\srv\share\a\f" the start is the backslash after "srv", so the prefixes are
    // "\\srv\share" and "\\srv\share\a". The final name is never a prefix, because no backslash
    // follows it.
    if (target.size() >= 2 && target[0] == '\\' && target[1] == '\\') {
        start = target.find('\\', 2);  // the backslash after the server name
    } else {
        start = target.find('\\');  // the backslash after the drive
    }
    if (start == std::string_view::npos) return out;
    for (size_t i = target.find('\\', start + 1); i != std::string_view::npos; i = target.find('\\', i + 1))
        out.emplace_back(target.substr(0, i));
    return out;
}

ExistingDecision DecideExisting(int mode, bool silent, AnswerForAll answerForAll) {
    // A silent run cannot ask, so ask mode becomes only-if-newer; mode 1 and any unknown mode
    // replace.
    if (silent && mode == 0) mode = 2;
    switch (mode) {
        case 0:
            if (answerForAll == AnswerForAll::YesToAll) return ExistingDecision::Replace;
            if (answerForAll == AnswerForAll::NoToAll) return ExistingDecision::Skip;
            return ExistingDecision::Ask;
        case 2: return ExistingDecision::CompareNewer;
        case 3: return ExistingDecision::Skip;
        default: return ExistingDecision::Replace;
    }
}

bool ApplyAnswer(OverwriteAnswer answer, AnswerForAll& answerForAll) {
    switch (answer) {
        case OverwriteAnswer::YesToAll: answerForAll = AnswerForAll::YesToAll; return true;
        case OverwriteAnswer::NoToAll: answerForAll = AnswerForAll::NoToAll; return false;
        case OverwriteAnswer::Yes: return true;
        // No and Closed skip, leaving answerForAll unchanged.
        default: return false;
    }
}

// The date sits in the high 16 bits, so a later day outweighs any time of day.
uint32_t DosStamp(zip::DosDateTime t) { return (static_cast<uint32_t>(t.date) << 16) | t.time; }

bool NewerReplaces(const NewerInputs& in) {
    // A version comparison is used only when both versions are present. Otherwise, a missing
    // installed time replaces, and equal stamps keep the installed file because the test is
    // strict.
    if (in.newVersion && in.installedVersion)
        return version::IsNewerVersion(*in.newVersion, *in.installedVersion, false);
    if (!in.installedTime) return true;
    return DosStamp(*in.installedTime) < DosStamp(in.entryTime);
}

const std::vector<std::string>& ProtectedFolderVariables() {
    static const std::vector<std::string> names{
        "<PROGRAMFILES>",       "<COMMONFILES>",     "<WINDOWSDIR>",      "<SYSTEMDIR>",     "<TEMPDIR>",
        "<FONTSDIR>",           "<MYDOCUMENTS>",     "<SYSTEMDRIVE>",     "<CURRENTDIR>",    "<APPDATA>",
        "<LOCALSETTINGS>",      "<USERPROFILE>",     "<DESKTOP>",         "<COMMONDESKTOP>", "<COMMONSTARTMENU>",
        "<COMMONPROGRAMSMENU>", "<COMMONSTARTUP>",   "<PROGRAMGROUP>",    "<LOCALAPPDATA>",  "<COMMONAPPDATA>",
        "<COMMONMYDOCUMENTS>",  "<COMMONTEMPLATES>", "<ALLUSERPROFILE>",  "<MYPICTURES>",    "<MYMUSIC>",
        "<COMMONPICTURES>",     "<COMMONMUSIC>",     "<COMMONDOCUMENTS>",
    };
    return names;
}

// The uninstaller's rule, on canonical paths: "\\?\C:\Windows" or "C:\Windows." is "C:\Windows".
bool IsProtectedDestination(std::string_view folder, const std::vector<std::string>& protectedValues) {
    // The length test alone protects "", "C:" and "D:\".
    return folder.size() < 4 || paths::IsProtectedFolder(folder, {protectedValues, {}});
}

ExtractionOptions ExtractionOptionsFrom(std::string_view configured) {
    ExtractionOptions out{configured.empty() ? std::string("-o\"<InstallDir>\" -aoa") : std::string(configured)};
    // The size check keeps a lone "s" as options. The default begins with "-", so it is never
    // hidden; configured "s-y" becomes "-y", hidden.
    if (out.options.size() > 1 && out.options[0] == 's') {
        out.options.erase(0, 1);
        out.hidden = true;
    }
    return out;
}

std::string SevenZipArguments(std::string_view dataFile, std::string_view options) {
    // "data.7z" with "-y" gives: x "data.7z" -y
    return "x \"" + std::string(dataFile) + "\" " + std::string(options);
}

std::string DownloadFileName(std::string_view address) {
    size_t slash = address.rfind('/');
    // An address without "/" is its own file name.
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

bool IsPlainDownloadName(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("*?\"<>|").find(c) != std::string_view::npos)
            return false;
    return zip::IsSafeFlatName(name);
}

std::string DownloaderArguments(std::string_view address, std::string_view tempDir, std::string_view fileName) {
    return "/S \"" + std::string(address) + "\" /D \"" + std::string(tempDir) + "\\" + std::string(fileName) + "\"";
}

bool IsAbsoluteDestination(std::string_view folder) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // "C:\x", "C:" and "\\srv\share" pass; "C:x", "\x" and "\\\x" fail.
    if (folder.size() >= 3 && letter(folder[0]) && folder[1] == ':' && folder[2] == '\\') return true;
    if (folder.size() == 2 && letter(folder[0]) && folder[1] == ':')
        return true;  // the root, trailing backslash removed
    return folder.size() > 2 && folder[0] == '\\' && folder[1] == '\\' && folder[2] != '\\';
}

std::string RunKeyFor(bool currentUserScope) {
    return currentUserScope ? "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"
                            : "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
}

}  // namespace actions
