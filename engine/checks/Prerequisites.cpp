/*
 * Runs the additional-prerequisite records and the offer to install a missing prerequisite.
 * CheckAdditionalPrerequisite evaluates a record's conditions and, while they fail, calls
 * OfferAndRun. OfferAndRun shows the language message or an author's MSG command, then calls
 * RunCommandLine. RunCommandLine picks the platform part of the command, splits off the parameters
 * and either starts an existing program or opens the text. Opening goes through OpenTarget, which
 * passes on only http and https addresses and text without "://".
 */
#include "engine/checks/Prerequisites.h"

#include "engine/checks/PrerequisiteConditions.h"
#include "engine/core/MessageKeys.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"

namespace checks {
namespace {

// The part "X86[...]" or "X64[...]" of the running Windows replaces the whole command.
std::string PlatformPart(const std::string& command, bool windows64) {
    // A command without both kinds of bracket is used whole.
    if (command.find('[') == std::string::npos || command.find(']') == std::string::npos) return command;
    // On 64-bit Windows "X86[a.exe] X64[b.exe /q]" becomes "b.exe /q"; a missing part or a missing
    // closing bracket leaves the command whole.
    size_t open = text::FindNoCase(command, windows64 ? "X64[" : "X86[");
    if (open == std::string::npos) return command;
    size_t start = open + 4;
    size_t close = command.find(']', start);
    if (close == std::string::npos) return command;
    return command.substr(start, close - start);
}

struct SplitCommand {
    std::string program;
    std::string parameters;
};

// The program ends at the first " /", or else at the first space followed by a quote, and only the
// program part loses its quotes; "\"C:\a b\setup.exe\" /q" gives program C:\a b\setup.exe and
// parameters "/q". With neither marker the whole command, quotes included, is the program.
SplitCommand Split(const std::string& command) {
    auto unquoted = [](std::string s) { return text::ReplaceAll(s, "\"", ""); };
    size_t at = command.find(" /");
    if (at != std::string::npos) return {unquoted(command.substr(0, at)), command.substr(at + 1)};
    at = command.find(" \"");
    if (at != std::string::npos) return {unquoted(command.substr(0, at)), command.substr(at + 1)};
    return {command, ""};
}

bool IsWebAddress(const std::string& s) {
    return text::StartsWithNoCase(s, "http://") || text::StartsWithNoCase(s, "https://");
}

// Opens an address in the browser or a document or folder with its program. Other kinds of
// addresses (any "scheme://" but http and https) are not handed to the shell.
void OpenTarget(const CheckContext& c, const std::string& target) {
    if (target.empty()) return;
    // A target with "://" that is not http or https is dropped; plain paths pass.
    if (target.find("://") != std::string::npos && !IsWebAddress(target)) return;
    c.system.Open(target, c.state.silent);
}

// An author's message's address: from "HTTP" to the end of its line; otherwise a path from the
// character before ":\" to the end of its line, without quotes.
std::string AddressIn(const std::string& message) {
    auto toLineEnd = [&](size_t from) {
        size_t end = message.find_first_of("\r\n", from);
        return message.substr(from, end == std::string::npos ? std::string::npos : end - from);
    };
    // The HTTP search ignores case but needs "://" somewhere in the message; the address runs from
    // HTTP to the end of that line.
    size_t http = text::FindNoCase(message, "HTTP");
    if (http != std::string::npos && message.find("://") != std::string::npos) return toLineEnd(http);
    size_t colon = message.find(":\\");
    // colon - 1 starts at the drive letter: the line See "D:\docs\read.txt" yields
    // D:\docs\read.txt.
    if (colon != std::string::npos && colon > 0) return text::ReplaceAll(toLineEnd(colon - 1), "\"", "");
    return "";
}

// "MSG(", "MSGR(" and "MSGC(": the author's own message, with an address or path to open.
bool AuthorMessage(const CheckContext& c, const std::string& command) {
    std::string kind = text::UpperCase(command.substr(0, 5));
    // "MSG(" takes a four-character prefix and "MSGR(" and "MSGC(" five; any other text is not an
    // author message.
    size_t prefix = kind.rfind("MSG(", 0) == 0 ? 4 : (kind == "MSGR(" || kind == "MSGC(") ? 5 : 0;
    if (prefix == 0) return false;
    std::string message = command.substr(prefix);
    // One trailing parenthesis is dropped.
    if (!message.empty() && message.back() == ')') message.pop_back();
    std::string address = AddressIn(message);
    // MSGR asks Retry/Cancel: Retry opens the address and asks for another check, Cancel declines.
    if (kind == "MSGR(") {
        if (!c.ui.AskRetryCancel(message)) return false;
        OpenTarget(c, address);
        return true;
    }
    c.ui.Warn(message);
    OpenTarget(c, address);
    // MSG returns false after its warning, so the prerequisite counts as declined; MSGC returns
    // true, so the conditions are checked again.
    return kind == "MSGC(";
}

bool ShouldSkip(const std::vector<std::string>& f) {
    // Field 4 (skip if failed) must start with Y or y; fields 3 and 4 must both be long enough
    // first.
    return f[3].size() > 2 && f[4].size() > 1 && (f[4][0] == 'Y' || f[4][0] == 'y');
}

bool AllRequired(const std::vector<std::string>& f) {
    // A second letter L or l in field 3 selects all-required matching; otherwise the first true
    // condition decides.
    return f[3].size() > 2 && f[4].size() > 1 && (f[3][1] == 'L' || f[3][1] == 'l');
}

}  // namespace

bool RunCommandLine(const CheckContext& c, const std::string& command, bool administrator, bool askRetry) {
    SplitCommand split = Split(PlatformPart(command, c.state.system.windows64));
    // Text holding "://" is never started as a file, even if a file of that name exists.
    if (split.program.find("://") == std::string::npos && c.system.Queries().FileExists(split.program)) {
        std::optional<uint32_t> code =
            c.system.RunProgram({split.program, split.parameters, administrator, c.state.silent});
        // The exit code is stored as a signed number, so 0xFFFFFFFF becomes "-1".
        if (code) c.state.lastExitCode = std::to_string(static_cast<int32_t>(*code));
        // A program that could not be started gives false.
        return code.has_value();
    }
    // A silent run has nobody to read a page or document: nothing is opened and nothing started.
    if (c.state.silent) return false;
    OpenTarget(c, split.program);
    if (!askRetry) return true;
    // After an address or document was opened, Retry means check the prerequisite again.
    return c.ui.AskRetryCancel(c.state.Message(engine::msg::kRetryOrExit));
}

bool OfferAndRun(const CheckContext& c, const std::string& name, const std::string& configured, int messageKey) {
    engine::RunState& state = c.state;
    // The command is chosen for the language, then expanded and trimmed.
    std::string command = text::Trim(state.Expand(state.SelectLanguage(configured)));
    bool administrator = state.Option(engine::options::kPrerequisitesAdmin);
    bool isMessage = text::StartsWithNoCase(command, "MSG");
    // A silent run shows nothing: only a command that is not an MSG command runs, and without the
    // retry question.
    if (state.silent) return !command.empty() && !isMessage && RunCommandLine(c, command, administrator, false);
    if (command.empty()) {
        std::string text = state.language.Message(messageKey, {name});
        size_t question = text.find('?');
        // With no command there is nothing to offer, so the message is cut after the last '>'
        // before its question mark; "missing.<#>Install now?" becomes "missing.<#>".
        if (question != std::string::npos) {
            size_t lineMark = text.rfind('>', question);
            if (lineMark != std::string::npos) text = text.substr(0, lineMark + 1);
        }
        c.ui.Warn(state.Expand(text));
        return false;
    }
    if (isMessage) return AuthorMessage(c, command);
    std::string text = state.language.Message(messageKey, {name});
    if (state.config.Flag(setupkeys::kAllowInstallIfPrereqFailed)) {
        // When the package allows installing despite a failed prerequisite, this sentence is
        // removed from the message.
        const std::string cannot = "Installation cannot continue.<#>";
        size_t at = text::FindNoCase(text, cannot);
        if (at != std::string::npos) text.erase(at, cannot.size());
    }
    if (!c.ui.AskYesNo(state.Expand(text), false)) return false;
    return RunCommandLine(c, command, administrator, true);
}

std::optional<engine::RunEnd> CheckAdditionalPrerequisite(const CheckContext& c, const engine::Record& record) {
    const std::vector<std::string>& f = record.fields;
    engine::RunState& state = c.state;
    if (f.size() != 6) return std::nullopt;
    bool windows64 = state.system.windows64;
    // Field 2 names the platform: "32" skips the record on 64-bit Windows, "64" skips it on 32-bit
    // Windows, and neither applies to both.
    if ((f[2].find("32") != std::string::npos && windows64) || (f[2].find("64") != std::string::npos && !windows64))
        return std::nullopt;
    std::string name = state.Expand(f[0]);
    // The registry view is 64-bit for a "64" platform, or for no "32" in a 64-bit package.
    bool view64 = f[2].find("64") != std::string::npos || (f[2].find("32") == std::string::npos && state.package64);
    ConditionContext conditions{c.system.Queries(), [&](const std::string& p) { return c.system.FileVersion(p); },
                                [&](std::string_view t) { return state.Expand(t); }, view64};
    int attempts = 0;
    for (;;) {
        // Every check, the first included, follows a 500 ms pause.
        c.system.Pause(500);
        if (ConditionsMet(f[5], AllRequired(f), conditions)) return std::nullopt;
        // Skipping is possible only after at least one offer; with skip on, the run warns (unless
        // silent) and goes on.
        if (attempts > 0 && ShouldSkip(f)) {
            if (!state.silent) c.ui.Warn(state.Message(engine::msg::kPrerequisiteNotInstalled, {name}));
            return std::nullopt;
        }
        // A declined offer or the kMaxInstallAttempts limit ends the run with the requirement
        // code; three offers that leave the conditions unmet end it at the fourth check.
        if (attempts == kMaxInstallAttempts || !OfferAndRun(c, name, f[1], engine::msg::kInstallPrerequisite))
            return engine::RunEnd{engine::exitcode::kRequirement};
        ++attempts;
    }
}

}  // namespace checks
