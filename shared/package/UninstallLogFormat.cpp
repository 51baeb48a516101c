/*
 * Builds and reads the uninstall log's file name and record texts. Tables map each LogSection to
 * its section name, and each view, change and level to its letter, indexed by the enum's value.
 * Format functions join a record's fields with text::JoinRecord, and parse functions split them
 * again, returning nothing for text of the wrong shape. Letter lookups ignore case.
 */
#include "shared/package/UninstallLogFormat.h"

#include <array>
#include <vector>

#include "shared/text/Text.h"

namespace logformat {
namespace {

// SectionName indexes this array by the enum's value, so its order must follow LogSection.
constexpr std::array<std::string_view, kLogSectionCount> kSectionNames = {
    "Files",       "Folders",   "RegistryKeys",         "RegistryValues",      "INIValues",
    "Environment", "ActiveX",   ".NET-Assembly",        "TypeLibrary",         "Fonts",
    "ScreenSaver", "Wallpaper", "ExecAtUninstallStart", "ExecBeforeUninstall", "ExecAfterUninstall",
};

constexpr std::string_view kLogExtension = ".ini";
constexpr std::string_view kProgramExtension = ".exe";

// Each table is indexed by its enum's value, and LetterIndex maps a letter back to that position.
constexpr char kViewLetters[] = {'D', '3', '6'};    // RegistryView order
constexpr char kChangeLetters[] = {'W', 'U', 'D'};  // EnvironmentChange order
constexpr char kLevelLetters[] = {'D', 'U', 'S'};   // EnvironmentLevel order

template <size_t N>
std::optional<size_t> LetterIndex(const char (&letters)[N], char letter) {
    // Only a..z are raised, so 'd' finds 'D' while '3' and '6' match unchanged.
    char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (size_t i = 0; i < N; ++i)
        if (letters[i] == upper) return i;
    return std::nullopt;
}

}  // namespace

// "Uninstall.EXE" loses its extension and becomes "Uninstall.ini", "Setup" becomes "Setup.ini",
// and a folder part is kept as it is.
std::string LogNameFor(std::string_view uninstallerName) {
    std::string_view stem = uninstallerName;
    if (text::EndsWithNoCase(stem, kProgramExtension)) stem.remove_suffix(kProgramExtension.size());
    return std::string(stem) + std::string(kLogExtension);
}

std::string_view SectionName(LogSection section) { return kSectionNames[static_cast<size_t>(section)]; }

char ViewLetter(RegistryView view) { return kViewLetters[static_cast<size_t>(view)]; }

std::optional<RegistryView> ViewFromLetter(char letter) {
    std::optional<size_t> index = LetterIndex(kViewLetters, letter);
    if (!index) return std::nullopt;
    return static_cast<RegistryView>(*index);
}

// View letter, long root name, backslash, path: Bits64 under a root named HKEY_LOCAL_MACHINE with
// path "SOFTWARE\X" gives "6HKEY_LOCAL_MACHINE\SOFTWARE\X".
std::string FormatRegistryKey(const RegistryRecord& record) {
    std::string text(1, ViewLetter(record.view));
    text += reg::LongRootName(record.root);
    text += '\\';
    text += record.keyPath;
    return text;
}

std::string FormatRegistryValue(const RegistryRecord& record) {
    return text::JoinRecord({FormatRegistryKey(record), record.valueName});
}

namespace {

std::optional<RegistryRecord> ParseKeyPart(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::optional<RegistryView> view = ViewFromLetter(text.front());
    size_t slash = text.find('\\');
    if (!view || slash == std::string_view::npos) return std::nullopt;
    // The characters between the view letter and the first backslash; a backslash right after the
    // letter leaves this empty.
    std::string_view rootName = text.substr(1, slash - 1);
    std::optional<reg::Root> root = reg::RootFromName(rootName);
    // The engine writes long names only: a short one ("HKCU") is not a record of ours.
    if (!root || !text::EqualsNoCase(rootName, reg::LongRootName(*root))) return std::nullopt;
    std::string_view path = text.substr(slash + 1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (path.empty()) return std::nullopt;
    return RegistryRecord{*view, *root, std::string(path), {}};
}

}  // namespace

std::optional<RegistryRecord> ParseRegistryKey(std::string_view text) { return ParseKeyPart(text); }

std::optional<RegistryRecord> ParseRegistryValue(std::string_view text) {
    // Splits at the first separator only, so a value name that contains the separator keeps it.
    size_t sep = text.find(text::kFieldSeparator);
    if (sep == std::string_view::npos) return std::nullopt;
    std::optional<RegistryRecord> record = ParseKeyPart(text.substr(0, sep));
    if (record) record->valueName = std::string(text.substr(sep + text::kFieldSeparator.size()));
    return record;
}

std::string FormatIniValue(const IniValueRecord& record) {
    return text::JoinRecord({record.file, record.section, record.key});
}

std::optional<IniValueRecord> ParseIniValue(std::string_view text) {
    std::vector<std::string> fields = text::SplitRecord(text);
    // Records with fewer or more than three fields are refused.
    if (fields.size() != 3) return std::nullopt;
    return IniValueRecord{fields[0], fields[1], fields[2]};
}

EnvironmentLevel LevelFromText(std::string_view level) {
    // Only the first letter counts: "DEFAULT", "User" and "System" map by D, U and S, and empty or
    // unknown text falls back to index 0, Default.
    std::optional<size_t> index = level.empty() ? std::nullopt : LetterIndex(kLevelLetters, level.front());
    return static_cast<EnvironmentLevel>(index.value_or(0));
}

std::string FormatEnvironment(const EnvironmentRecord& record) {
    std::string head{kChangeLetters[static_cast<size_t>(record.change)],
                     kLevelLetters[static_cast<size_t>(record.level)]};
    head += record.name;
    // Unlist, User, "PATH" and "C:\bin" give "UUPATH", the separator and "C:\bin"; a Delete record
    // stops after the name.
    if (record.change == EnvironmentChange::Delete) return head;
    return text::JoinRecord({head, record.text});
}

std::optional<EnvironmentRecord> ParseEnvironment(std::string_view text) {
    if (text.size() < 3) return std::nullopt;
    std::optional<size_t> change = LetterIndex(kChangeLetters, text[0]);
    if (!change) return std::nullopt;
    EnvironmentRecord record;
    record.change = static_cast<EnvironmentChange>(*change);
    record.level = static_cast<EnvironmentLevel>(LetterIndex(kLevelLetters, text[1]).value_or(0));
    std::string_view rest = text.substr(2);
    size_t sep = rest.find(text::kFieldSeparator);
    // Without a separator, substr takes the whole rest, so "DDTEMP" reads as the name "TEMP" with
    // empty text.
    record.name = std::string(rest.substr(0, sep));
    if (sep != std::string_view::npos) record.text = std::string(rest.substr(sep + text::kFieldSeparator.size()));
    if (record.name.empty()) return std::nullopt;
    return record;
}

std::string FormatExec(const ExecRecord& record) {
    return text::JoinRecord({record.command, record.parameters, record.show, record.wait, record.admin});
}

std::optional<ExecRecord> ParseExec(std::string_view text) {
    std::vector<std::string> fields = text::SplitRecord(text);
    if (fields.empty() || fields[0].empty()) return std::nullopt;
    // Pads missing trailing fields with empty texts and drops any fields beyond the fifth.
    fields.resize(5);
    return ExecRecord{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::optional<std::string> ExtensionOfKey(const RegistryRecord& record) {
    constexpr std::string_view kClassesDot = "SOFTWARE\\CLASSES\\.";
    // Offsets found in the upper-cased copy are applied to keyPath, so the extension keeps its
    // original case.
    std::string upper = text::UpperCase(record.keyPath);
    size_t at = upper.rfind(kClassesDot);
    // rfind takes the last match, which must start the path or follow a backslash;
    // "XSOFTWARE\CLASSES\.txt" is refused.
    if (at == std::string::npos || (at != 0 && upper[at - 1] != '\\')) return std::nullopt;
    std::string extension = record.keyPath.substr(at + kClassesDot.size());
    // "SOFTWARE\Classes\.txt" gives "txt", but "SOFTWARE\Classes\.txt\Shell" is refused because of
    // its backslash.
    if (extension.empty() || extension.find('\\') != std::string::npos) return std::nullopt;
    return extension;
}

}  // namespace logformat
