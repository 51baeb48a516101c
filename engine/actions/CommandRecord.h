// One record of [Commands] and the decisions that depend on the record alone: the stage it belongs
// to, the Windows it runs on, its show and wait modes, and which form of command its text is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/CommandLineText.h"
#include "engine/actions/InstallRunSystem.h"
#include "shared/package/UninstallLogFormat.h"

namespace actions {

// Who passes the records to the interpreter; each runs the records of its own stage.
enum class CommandCaller {
    BeforeInstallation,  // the first activation of the window
    UserInformation,     // Next on the User Information page
    FolderSelect,        // Next on the Destination page
    AfterInstallation,   // the install run
    Uninstallation,      // the install run, recording the uninstall stages in the log
};

// The stage text of the caller ("BEFORE INSTALLATION" ...); empty for Uninstallation.
std::string_view StageOf(CommandCaller caller);

// The seven fields of a command record, as written by the builder.
struct CommandRecord {
    std::string command;     // a program, document or address, a keyword, or a condition
    std::string parameters;  // the program's parameters, or the condition's message
    std::string show;        // "MAXIMIZED", "MINIMIZED", "HIDE", anything else normal
    std::string stage;
    std::string wait;   // "YES" or "+" waits
    std::string bits;   // containing "32": 32-bit Windows only; "64": 64-bit Windows only
    std::string admin;  // "YES" or "+" starts the program with the "runas" verb

    // Nothing unless there are exactly seven fields.
    static std::optional<CommandRecord> FromFields(const std::vector<std::string>& fields);

    bool RunsOn(bool windows64) const;
    WindowShow Show() const;
    bool Waits() const;
    bool Elevated() const;
    // The uninstall-log section of an uninstall stage ("START UNINSTALLATION",
    // "BEFORE UNINSTALLATION", "AFTER UNINSTALLATION", any case); nothing for the other stages.
    std::optional<logformat::LogSection> UninstallSection() const;
    // Whether the caller runs this record: its stage, upper-cased, is exactly the caller's.
    bool BelongsTo(CommandCaller caller) const;
};

// "YES" or "+", any case.
bool IsYesField(std::string_view field);

// The forms a command text takes, tried in this order; the first that applies is carried out.
enum class CommandForm {
    Condition,        // "IF " left "=" right, with "MSG(", "HALT(" or "STOP(" parameters
    ExpandInFile,     // "CMDVAR"
    SetCurrentDir,    // "SetCurrentDir"
    RedirectionOff,   // "WOW64OFF"
    RedirectionOn,    // "WOW64ON"
    GetVariables,     // "GETVARIABLES"
    Question,         // "IFMSG(" question ")", parameters run on Yes
    AssocChanged,     // "SHCNE_ASSOCCHANGED"
    ReloadWallpaper,  // "SPI_SETDESKWALLPAPER"
    RegisterFont,     // "REGFONT"
    UnregisterFont,   // "UNREGFONT"
    FontChange,       // "WM_FONTCHANGE"
    SettingChange,    // "WM_SETTINGCHANGE"
    Program,          // a program file, or a document, folder or address for the shell
};

// command and parameters after their expansion.
CommandForm FormOf(std::string_view command, std::string_view parameters);

// A condition "IF left=right" with parameters "MSG(text)", "HALT(text)" or "STOP(text)".
enum class ConditionAction { None, Message, Halt, Stop };
struct Condition {
    std::string left, right;  // not yet expanded a second time
    ConditionAction action = ConditionAction::None;
    std::string message;  // between the first "(" and the last character, not yet expanded again
};
Condition ParseCondition(std::string_view command, std::string_view parameters);

// The question of "IFMSG(question)": the text after "IFMSG(" without a final ")".
std::string QuestionOf(std::string_view command);

// Expands a text to be recorded for the uninstaller: "<ExitCode>" (any case) is kept so that the
// uninstaller can put in the exit code of its own commands, unless keepExitCode is false
// ("-exitcodeun"), when it is expanded like any variable.
std::string ExpandKeepingExitCode(std::string_view text, bool keepExitCode, const Expander& expand);

}  // namespace actions
