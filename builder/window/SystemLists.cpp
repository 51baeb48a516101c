/*
 * Builds the editor layouts of the System page's four lists and the small parsers their OK checks
 * use. Each layout names its list, its title text and its fields in dialog order with default,
 * reset, trim and browse flags; VariableEditorLayout also names an extra button. IsDwordData and
 * NeedsDwordQuestion check Registry data, IsVariableName checks Variables names, and
 * NeedsInstallDirHint compares against the Commands list's own timing entries.
 */
#include "builder/window/SystemLists.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "shared/text/Text.h"

namespace window {

namespace {

// Field options, short: reset on Add, trimmed on OK, "..." beside it.
constexpr bool kReset = true;
constexpr bool kTrim = true;
constexpr bool kBrowse = true;

// Each character is checked as a digit of the base before strtoull runs, so a sign, space or "0x"
// never reaches it and only an overflow (ERANGE) can fail; errno is cleared first so a stale
// ERANGE is not read. Empty text is false.
bool ParseWhole(std::string_view digits, int base) {
    if (digits.empty()) return false;
    const std::string text(digits);
    for (char c : text) {
        const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                                   : std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!ok) return false;
    }
    errno = 0;
    char* end = nullptr;
    if (base == 16) {
        std::strtoull(text.c_str(), &end, 16);  // up to 64 bits, read as their two's complement
    } else {
        std::strtoull(text.c_str(), &end, 10);
    }
    return errno != ERANGE;
}

}  // namespace

EditorLayout RegistryEditorLayout() {
    return {project::RegistryList(),
            {"TabSystem", 20, "Add Registry Value"},
            {{6, {}, "Default"},
             {kRegistryKey, {}, "HKEY_CURRENT_USER\\Software\\<CompanyName>\\<AppName>", false, kTrim},
             {kRegistryValue, {}, "", kReset, kTrim},
             {kRegistryType, {}, "REG_SZ", kReset},
             {kRegistryData, {}, "", kReset, kTrim, kBrowse},
             {4, {"TabSystem", 11, "Overwrite if exists"}, "Yes", kReset},
             {5, {"TabSystem", 12, "Remove on uninstall"}, "Yes", kReset}},
            kRegistryValue};
}

EditorLayout IniEditorLayout() {
    return {project::IniList(),
            {"TabSystem", 21, "Add INI Value"},
            {{kIniFile, {}, "", false, kTrim, kBrowse},
             {kIniSection, {}, "", false, kTrim},
             {kIniKey, {}, "", false, kTrim},
             {3, {}, "", false, false, kBrowse},
             {6, {"TabSystem", 42, "Skip if INI file does not exist"}, "No"},
             {4, {"TabSystem", 11, "Overwrite if exists"}, "Yes"},
             {5, {"TabSystem", 12, "Remove on uninstall"}, "Yes"}},
            kIniFile};
}

EditorLayout VariableEditorLayout() {
    return {project::VariablesList(),
            {"TabSystem", 22, "Add Variable"},
            {{0, {}, "<MyVar1>", false, kTrim},
             {5, {}, "Default"},
             {1, {}, "HKEY_CURRENT_USER\\Software\\<AppName>", false, kTrim},
             {2, {}, "InstallPath", false, kTrim},
             {3, {}, "STRING"},
             {4, {}, "<ProgramFiles>\\<AppName>", false, kTrim, kBrowse}},
            0,
            {"Buttons", 11, "Regedit"}};
}

EditorLayout CommandEditorLayout() {
    return {project::CommandsList(),
            {"TabSystem", 23, "Add Command"},
            {{kCommandFile, {}, "", kReset, kTrim, kBrowse},
             {kCommandParameters, {}, "", kReset, kTrim, kBrowse},
             {5, {"TabSystem", 40, "Launch on OS:"}, "Any", kReset},
             {kCommandShow, {}, "Normal", kReset},
             {kCommandTiming, {}, "Before Installation", kReset},
             {4, {"TabSystem", 39, "Wait for process to finish"}, "No", kReset},
             {6, {}, "No", kReset}},
            kCommandFile};
}

bool IsDwordData(std::string_view data) {
    std::string_view rest = data;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
    // After one optional sign, "$" or "0x"/"0X" switches to hex: "$1F" and "-0x10" pass, "$" or
    // "0x" alone fail, and 17 hex digits overflow.
    if (!rest.empty() && rest[0] == '$') return ParseWhole(rest.substr(1), 16);
    if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return ParseWhole(rest.substr(2), 16);
    if (!ParseWhole(rest, 10)) return false;
    // A decimal number must fit a signed 64-bit integer.
    const unsigned long long magnitude = std::strtoull(std::string(rest).c_str(), nullptr, 10);
    const bool negative = !data.empty() && data[0] == '-';
    return magnitude <= (negative ? 9223372036854775808ULL : 9223372036854775807ULL);
}

bool NeedsDwordQuestion(std::string_view type, std::string_view data) {
    // Only REG_DWORD data is questioned; empty data and anything holding "<", such as "<Count>",
    // never are, even when not numeric.
    return type == "REG_DWORD" && !data.empty() && data.find('<') == std::string_view::npos && !IsDwordData(data);
}

// "<>" is too short and "<a>" passes; the text between the brackets is not checked.
bool IsVariableName(std::string_view name) { return name.size() > 2 && name.front() == '<' && name.back() == '>'; }

bool NeedsInstallDirHint(std::string_view timing, std::string_view file) {
    const auto& timings = project::CommandsList().columns[kCommandTiming].entries;
    // The first three timing entries of the list are compared as exact strings, so that column
    // needs at least three entries; the prefix ignores case, so "<installdir>\a.exe" counts.
    const bool beforeFiles = timing == timings[0] || timing == timings[1] || timing == timings[2];
    return beforeFiles && text::StartsWithNoCase(file, "<INSTALLDIR>");
}

}  // namespace window
