/*
 * Decides whether a [Commands] record applies to a caller, then either carries it out or writes it
 * to the uninstall log. InterpretCommand filters by platform and stage; a Command then expands the
 * record's texts through the run state, picks the form with FormOf and dispatches to CommandSystem
 * calls. Commands report back to their caller through the state: abortRequested, stayOnPage and
 * lastExitCode. RunStageCommands stops a wizard stage on those flags, while RunInstallRunCommands
 * passes every record twice and ignores them.
 */
#include "engine/actions/CommandInterpreter.h"

#include <algorithm>

#include "engine/actions/CommandLineText.h"
#include "engine/actions/InstallDestination.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

// Drops every double quote, wherever it stands, so a quoted path becomes a plain one.
std::string WithoutQuotes(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

// The three callers that run before files are installed; only they may reset the destination.
bool BeforeInstallRun(CommandCaller caller) {
    return caller == CommandCaller::BeforeInstallation || caller == CommandCaller::UserInformation ||
           caller == CommandCaller::FolderSelect;
}

// One command being carried out: the record with its command and parameters expanded.
class Command {
public:
    // Holds references only: record, state and system must outlive the Command.
    Command(CommandCaller caller, const CommandRecord& record, engine::RunState& state, CommandSystem& system)
        : caller_(caller), record_(record), state_(state), system_(system) {}

    void Record(UninstallLog& log, logformat::LogSection section);
    void Carry();

private:
    std::string Expand(std::string_view text) { return state_.Expand(text); }
    // The parameters as they reach a program's command line.
    std::string CommandLineParameters() {
        return ExpandCommandLine(record_.parameters, [this](std::string_view t) { return Expand(t); });
    }
    // nullopt (program not started) leaves the previous exit code in place.
    void SetExitCode(std::optional<unsigned long> code) {
        if (code) state_.lastExitCode = std::to_string(*code);
    }

    void Condition(const std::string& command, const std::string& parameters);
    void ExpandInFile(const std::string& parameters);
    void GetVariables();
    void Question(const std::string& command);
    void Program(const std::string& command);

    CommandCaller caller_;
    const CommandRecord& record_;
    engine::RunState& state_;
    CommandSystem& system_;
};

// The uninstaller substitutes "<ExitCode>" of its own commands unless "-exitcodeun" expands it now.
void Command::Record(UninstallLog& log, logformat::LogSection section) {
    // Without the option "<ExitCode>" survives expansion for the uninstaller to fill in.
    bool keepExitCode = !state_.Option(engine::options::kExitCodeUninstall);
    auto plain = [this](std::string_view t) { return Expand(t); };
    // Parameters are expanded argument by argument as for a real command line, the command
    // plainly.
    auto commandLine = [&](std::string_view t) { return ExpandCommandLine(t, plain); };
    logformat::ExecRecord exec;
    exec.command = ExpandKeepingExitCode(record_.command, keepExitCode, plain);
    exec.parameters = ExpandKeepingExitCode(record_.parameters, keepExitCode, commandLine);
    exec.show = record_.show;
    exec.wait = record_.wait;
    exec.admin = record_.admin;
    log.AppendCommand(section, exec);
}

void Command::Carry() {
    // Cleared first so that a flag from an earlier command is not read as this command's result.
    state_.abortRequested = false;
    state_.stayOnPage = false;
    // Expanded plainly once; the form is chosen from these expanded texts, so a variable can turn
    // into a keyword.
    const std::string command = Expand(record_.command);
    const std::string parameters = Expand(record_.parameters);
    switch (FormOf(command, parameters)) {
        case CommandForm::Condition: Condition(command, parameters); break;
        case CommandForm::ExpandInFile: ExpandInFile(parameters); break;
        case CommandForm::SetCurrentDir: {
            // Empty parameters mean the install folder; a folder that does not exist is ignored.
            std::string folder = WithoutQuotes(parameters.empty() ? state_.installDir : parameters);
            if (system_.DirectoryExists(folder)) system_.SetCurrentFolder(folder);
            break;
        }
        case CommandForm::RedirectionOff:
            // true switches redirection off; on 32-bit Windows both keywords do nothing.
            if (state_.system.windows64) system_.SwitchRedirection(true);
            break;
        case CommandForm::RedirectionOn:
            if (state_.system.windows64) system_.SwitchRedirection(false);
            break;
        case CommandForm::GetVariables: GetVariables(); break;
        case CommandForm::Question: Question(command); break;
        case CommandForm::AssocChanged: system_.NotifyAssociationsChanged(); break;
        case CommandForm::ReloadWallpaper: system_.ReloadWallpaper(); break;
        case CommandForm::RegisterFont:
            // The font-change broadcast is sent only when the font table actually changed.
            if (system_.AddFont(parameters)) system_.PostFontChange();
            break;
        case CommandForm::UnregisterFont:
            if (system_.RemoveFont(parameters)) system_.PostFontChange();
            break;
        case CommandForm::FontChange: system_.PostFontChange(); break;
        case CommandForm::SettingChange: system_.BroadcastEnvironmentChange(); break;
        case CommandForm::Program: Program(command); break;
    }
}

// Both sides are expanded once more and compared respecting case.
void Command::Condition(const std::string& command, const std::string& parameters) {
    actions::Condition condition = ParseCondition(command, parameters);
    // The left side is already expanded once in Carry and is expanded again here; e.g. with
    // Lang=de, "IF <Lang>=de" compares "de" with "de" and fires.
    if (condition.action == ConditionAction::None || Expand(condition.left) != Expand(condition.right)) return;
    std::string message = Expand(condition.message);
    switch (condition.action) {
        case ConditionAction::Message:
            if (!state_.silent) system_.ShowInformation(message);
            break;
        case ConditionAction::Halt:
        case ConditionAction::Stop:
            // A silent run or an empty message shows nothing, but the flag below is still set.
            if (!state_.silent && !message.empty()) system_.ShowWarning(message);
            (condition.action == ConditionAction::Halt ? state_.abortRequested : state_.stayOnPage) = true;
            break;
        case ConditionAction::None: break;
    }
}

// Every line holding "<" is replaced by its expansion; the file keeps its encoding.
void Command::ExpandInFile(const std::string& parameters) {
    std::string path = WithoutQuotes(parameters);
    if (!system_.FileExists(path)) return;
    std::optional<std::string> bytes = system_.ReadWholeFile(path);
    if (!bytes) return;
    ini::Encoding encoding;
    // DecodeText reports the file's encoding so the rewrite below uses the same one.
    std::string content = ini::DecodeText(*bytes, encoding);
    std::string out;
    bool expanded = false;
    size_t start = 0;
    // The <= bound keeps a trailing newline: "a\nb\n" yields "a", "b" and a final empty line, so
    // out is "a\nb\n" again.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find('<') != std::string::npos) {
            line = Expand(line);
            expanded = true;
        }
        out += line;
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    // The file is rewritten only when some line held "<", even if its expansion left it unchanged.
    if (expanded) system_.WriteWholeFile(path, ini::EncodeText(out, encoding));
}

// Inside the install run the destination stays where the files went: setting it again from the
// configuration would point the uninstaller and the Programs-and-Features entry elsewhere.
void Command::GetVariables() {
    // Without a [Variables] section nothing happens, not even the destination update.
    if (!state_.config.Document().FindSection(setupkeys::kVariables.name)) return;
    // A failed redefinition requests an abort, yet the destination below is still set.
    if (state_.parts && !state_.parts->RedefineVariables(state_)) state_.abortRequested = true;
    if (BeforeInstallRun(caller_) && !state_.Option(engine::options::kNoInstallDirUpdate))
        SetInitialDestination(state_);
}

// A question nobody can answer would hold a silent run forever: there it counts as No.
void Command::Question(const std::string& command) {
    // Silent runs never ask; a No answer runs nothing.
    if (state_.silent || !system_.AskYesNo(Expand(QuestionOf(command)))) return;
    // The platform part is taken from the raw parameters before they are expanded.
    std::string line = SelectPlatformPart(record_.parameters, state_.system.windows64);
    ProgramAndParameters run =
        SplitProgramAndParameters(ExpandCommandLine(line, [this](std::string_view t) { return Expand(t); }));
    // Only an existing file is started, never elevated, and its exit code kept; addresses and
    // anything else go to the shell with "open".
    if (run.program.find("://") == std::string::npos && system_.FileExists(run.program))
        SetExitCode(system_.StartProgram({run.program, run.parameters, WindowShow::Normal, record_.Waits(), false}));
    else
        system_.OpenWithShell(run.program, WindowShow::Normal, true);
}

// A program file gets its parameters; anything else goes to the shell alone.
void Command::Program(const std::string& command) {
    // A folder is not a file, so it goes to the shell with its default verb and without
    // parameters.
    if (system_.FileExists(command))
        SetExitCode(system_.StartProgram(
            {command, CommandLineParameters(), record_.Show(), record_.Waits(), record_.Elevated()}));
    else
        system_.OpenWithShell(command, record_.Show(), false);
    // Runs after either branch so the wizard window keeps responding.
    system_.PumpMessages();
}

}  // namespace

bool InterpretCommand(CommandCaller caller, const CommandRecord& record, engine::RunState& state, CommandSystem& system,
                      UninstallLog* log) {
    // A record for the other platform or another stage does nothing and returns false.
    if (!record.RunsOn(state.system.windows64) || !record.BelongsTo(caller)) return false;
    Command command(caller, record, state, system);
    if (caller == CommandCaller::Uninstallation) {
        // BelongsTo already proved the section exists; without a log the record is simply dropped.
        if (log) command.Record(*log, *record.UninstallSection());
        // false keeps callers from reading flags that this record never set.
        return false;
    }
    command.Carry();
    return true;
}

StageEnd RunStageCommands(CommandCaller caller, engine::RunState& state, CommandSystem& system) {
    // Only the two wizard pages can stay on their page; for BeforeInstallation stayOnPage is
    // ignored.
    bool onPage = caller == CommandCaller::UserInformation || caller == CommandCaller::FolderSelect;
    for (const engine::Record& r : state.config.List(setupkeys::kCommands)) {
        std::optional<CommandRecord> record = CommandRecord::FromFields(r.fields);
        // Records without exactly seven fields and records of other stages are skipped.
        if (!record || !InterpretCommand(caller, *record, state, system, nullptr)) continue;
        if (state.abortRequested) return StageEnd::Abort;
        if (onPage && state.stayOnPage) return StageEnd::StayOnPage;
    }
    return StageEnd::Done;
}

void RunInstallRunCommands(engine::RunState& state, CommandSystem& system, UninstallLog& log) {
    for (const engine::Record& r : state.config.List(setupkeys::kCommands)) {
        std::optional<CommandRecord> record = CommandRecord::FromFields(r.fields);
        if (!record) continue;
        // The record's stage decides which of the two calls acts; the flags are not checked, so
        // the pass runs every record.
        InterpretCommand(CommandCaller::AfterInstallation, *record, state, system, nullptr);
        InterpretCommand(CommandCaller::Uninstallation, *record, state, system, &log);
    }
}

}  // namespace actions
