/*
 * Parses a seven-field [Commands] record and answers the questions that depend on it alone:
 * platform, stage, show and wait modes, uninstall-log section. FormOf classifies an already
 * expanded command text by trying the condition test, the leading keywords, the question test,
 * then the trailing keywords, falling back to a program. ParseCondition and QuestionOf split texts
 * that FormOf accepted. ExpandKeepingExitCode protects "<ExitCode>" while a recorded command is
 * expanded.
 */
#include "engine/actions/CommandRecord.h"

#include <array>
#include <utility>

#include "shared/text/Text.h"

namespace actions {
namespace {

// Any other field count makes FromFields return nothing.
constexpr size_t kCommandFields = 7;

// The placeholder that keeps "<ExitCode>" through the expansion of a recorded command.
constexpr std::string_view kExitCodePlaceholder = "<ExCo>";

// The keywords of the forms between the condition and the program, in their order of trial (the
// question has its own test).
constexpr std::array<std::pair<std::string_view, CommandForm>, 5> kLeadingKeywords{{
    {"CMDVAR", CommandForm::ExpandInFile},
    {"SETCURRENTDIR", CommandForm::SetCurrentDir},
    {"WOW64OFF", CommandForm::RedirectionOff},
    {"WOW64ON", CommandForm::RedirectionOn},
    {"GETVARIABLES", CommandForm::GetVariables},
}};
// Tried only after the question test fails.
constexpr std::array<std::pair<std::string_view, CommandForm>, 6> kTrailingKeywords{{
    {"SHCNE_ASSOCCHANGED", CommandForm::AssocChanged},
    {"SPI_SETDESKWALLPAPER", CommandForm::ReloadWallpaper},
    {"REGFONT", CommandForm::RegisterFont},
    {"UNREGFONT", CommandForm::UnregisterFont},
    {"WM_FONTCHANGE", CommandForm::FontChange},
    {"WM_SETTINGCHANGE", CommandForm::SettingChange},
}};

// The whole command must equal a keyword, ignoring case; the first match in table order wins.
template <size_t N>
std::optional<CommandForm> Keyword(std::string_view command,
                                   const std::array<std::pair<std::string_view, CommandForm>, N>& table) {
    for (const auto& [name, form] : table)
        if (text::EqualsNoCase(command, name)) return form;
    return std::nullopt;
}

// Needs at least three characters after "IF ", an "=" in the command and a "(" in the parameters,
// e.g. "IF a=b" with "MSG(hi)".
bool IsCondition(std::string_view command, std::string_view parameters) {
    return command.size() > 5 && text::StartsWithNoCase(command, "IF ") &&
           command.find('=') != std::string_view::npos && parameters.find('(') != std::string_view::npos;
}

// "IFMSG(" is six characters, so the question plus ")" needs at least two more; empty parameters
// leave nothing to run.
bool IsQuestion(std::string_view command, std::string_view parameters) {
    return command.size() > 7 && text::StartsWithNoCase(command, "IFMSG(") && !parameters.empty();
}

}  // namespace

std::string_view StageOf(CommandCaller caller) {
    switch (caller) {
        case CommandCaller::BeforeInstallation: return "BEFORE INSTALLATION";
        case CommandCaller::UserInformation: return "AT USER INFORMATION DIALOG";
        case CommandCaller::FolderSelect: return "AT FOLDER SELECT DIALOG";
        case CommandCaller::AfterInstallation: return "AFTER INSTALLATION";
        case CommandCaller::Uninstallation: break;
    }
    // Uninstallation has no stage text of its own; its stages come from UninstallSection.
    return {};
}

std::optional<CommandRecord> CommandRecord::FromFields(const std::vector<std::string>& fields) {
    if (fields.size() != kCommandFields) return std::nullopt;
    return CommandRecord{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

// A bits field holding both "32" and "64" runs on neither Windows.
bool CommandRecord::RunsOn(bool windows64) const {
    if (bits.find("32") != std::string::npos && windows64) return false;
    if (bits.find("64") != std::string::npos && !windows64) return false;
    return true;
}

WindowShow CommandRecord::Show() const {
    // Upper-casing makes the comparison case-insensitive; unknown or empty text shows normally.
    std::string mode = text::UpperCase(show);
    if (mode == "MAXIMIZED") return WindowShow::Maximized;
    if (mode == "MINIMIZED") return WindowShow::Minimized;
    if (mode == "HIDE") return WindowShow::Hidden;
    return WindowShow::Normal;
}

// "+" must match exactly; "YES" matches in any case.
bool IsYesField(std::string_view field) { return field == "+" || text::EqualsNoCase(field, "YES"); }

bool CommandRecord::Waits() const { return IsYesField(wait); }

bool CommandRecord::Elevated() const { return IsYesField(admin); }

std::optional<logformat::LogSection> CommandRecord::UninstallSection() const {
    std::string upper = text::UpperCase(stage);
    if (upper == "START UNINSTALLATION") return logformat::LogSection::ExecAtUninstallStart;
    if (upper == "BEFORE UNINSTALLATION") return logformat::LogSection::ExecBeforeUninstall;
    if (upper == "AFTER UNINSTALLATION") return logformat::LogSection::ExecAfterUninstall;
    return std::nullopt;
}

bool CommandRecord::BelongsTo(CommandCaller caller) const {
    // Any of the three uninstall stages belongs to Uninstallation.
    if (caller == CommandCaller::Uninstallation) return UninstallSection().has_value();
    // Compared exactly after upper-casing, with no trimming, so extra spaces fail.
    return text::UpperCase(stage) == StageOf(caller);
}

CommandForm FormOf(std::string_view command, std::string_view parameters) {
    // The condition is tested first so an "IF " text is never taken for a program.
    if (IsCondition(command, parameters)) return CommandForm::Condition;
    if (auto form = Keyword(command, kLeadingKeywords)) return *form;
    if (IsQuestion(command, parameters)) return CommandForm::Question;
    if (auto form = Keyword(command, kTrailingKeywords)) return *form;
    return CommandForm::Program;
}

Condition ParseCondition(std::string_view command, std::string_view parameters) {
    Condition condition;
    // Skips "IF "; the right side takes everything after the first "=", e.g. "IF <A>=x=y" gives
    // "<A>" and "x=y".
    std::string_view sides = command.substr(3);
    size_t equals = sides.find('=');
    condition.left = std::string(sides.substr(0, equals));
    condition.right = std::string(sides.substr(equals + 1));
    // Parameters too short to hold a keyword and "(" leave the action None, which does nothing.
    if (parameters.size() <= 4) return condition;
    if (text::StartsWithNoCase(parameters, "MSG("))
        condition.action = ConditionAction::Message;
    else if (text::StartsWithNoCase(parameters, "HALT("))
        condition.action = ConditionAction::Halt;
    else if (text::StartsWithNoCase(parameters, "STOP("))
        condition.action = ConditionAction::Stop;
    else
        return condition;
    size_t open = parameters.find('(');
    // Drops the last character, taken as ")": "HALT(Stop now)" has 14 characters, open is 4, so
    // eight characters "Stop now" remain.
    condition.message = std::string(parameters.substr(open + 1, parameters.size() - open - 2));
    return condition;
}

std::string QuestionOf(std::string_view command) {
    // Skips "IFMSG("; a question without a closing ")" is kept whole.
    std::string_view question = command.substr(6);
    if (!question.empty() && question.back() == ')') question.remove_suffix(1);
    return std::string(question);
}

std::string ExpandKeepingExitCode(std::string_view text, bool keepExitCode, const Expander& expand) {
    // Without the keep flag, or without the variable, plain expansion is enough.
    if (!keepExitCode || text::FindNoCase(text, "<ExitCode>") == std::string_view::npos) return expand(text);
    // Whatever its case, the variable comes back spelled "<ExitCode>" after the placeholder is
    // swapped back.
    std::string expanded = expand(text::ReplaceAllNoCase(text, "<ExitCode>", kExitCodePlaceholder));
    return text::ReplaceAll(expanded, kExitCodePlaceholder, "<ExitCode>");
}

}  // namespace actions
