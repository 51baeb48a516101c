#include "engine/actions/CommandLineText.h"

#include <algorithm>

#include "shared/text/Text.h"

namespace actions {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Characters that split an unquoted argument or act as cmd.exe operators.
constexpr std::string_view kSpecial = " \t&|<>^()";

// The length of the variable reference ("<Name>") starting at argument[i], 0 when the "<" there
// starts none (then it is the author's redirection).
size_t ReferenceLength(std::string_view argument, size_t i) {
    if (argument[i] != '<') return 0;
    size_t close = argument.find_first_of("<> \t\"", i + 1);
    if (close == std::string_view::npos || argument[close] != '>' || close == i + 1) return 0;
    return close - i + 1;
}

// The argument as written without its variable references, whose brackets are no operators.
std::string WithoutReferences(std::string_view argument) {
    std::string out;
    for (size_t i = 0; i < argument.size(); ++i) {
        if (size_t length = ReferenceLength(argument, i)) {
            i += length - 1;
            continue;
        }
        out += argument[i];
    }
    return out;
}

// Whether the values brought a blank or an operator into an unquoted argument: the author's own
// operators (a redirection right after "<ExitCode>", say) stay operators.
bool NeedsQuotes(std::string_view argument, std::string_view value) {
    std::string written = WithoutReferences(argument);
    for (char c : kSpecial)
        if (std::count(value.begin(), value.end(), c) > std::count(written.begin(), written.end(), c)) return true;
    return false;
}

std::string WithoutQuotes(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

// Backslashes at the end of a quoted part would escape its closing quote: they are doubled.
std::string BeforeClosingQuote(std::string s) {
    size_t backslashes = s.size() - (s.find_last_not_of('\\') + 1);
    return s.append(backslashes, '\\');
}

// Expands an unquoted stretch of an argument that holds none of the author's operators; quoted
// as a whole when the values bring a blank or an operator into it.
std::string ExpandUnquoted(std::string_view stretch, const Expander& expand) {
    std::string value = expand(stretch);
    if (value == stretch) return value;
    value = WithoutQuotes(std::move(value));
    if (!NeedsQuotes(stretch, value)) return value;
    std::string quoted(1, '"');
    quoted += BeforeClosingQuote(std::move(value));
    quoted += '"';
    return quoted;
}

std::string ExpandArgument(std::string_view argument, const Expander& expand) {
    if (argument.find('"') == std::string_view::npos) {
        // The author's operators (the ">" of "<AppName>> list.txt", say) stay outside the quotes
        // that a value may need, so they keep working.
        std::string out;
        size_t start = 0;
        for (size_t i = 0; i <= argument.size(); ++i) {
            if (i < argument.size()) {
                if (size_t length = ReferenceLength(argument, i)) {
                    i += length - 1;
                    continue;
                }
                if (kSpecial.find(argument[i]) == std::string_view::npos) continue;
            }
            out += ExpandUnquoted(argument.substr(start, i - start), expand);
            if (i < argument.size()) out += argument[i];
            start = i + 1;
        }
        return out;
    }
    // The author quoted (part of) this argument: each part keeps its quotes as written.
    std::string out;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i <= argument.size(); ++i) {
        bool quote = i < argument.size() && argument[i] == '"';
        if (i < argument.size() && !quote) continue;
        std::string_view part = argument.substr(start, i - start);
        std::string value = expand(part);
        if (value != part) {
            value = WithoutQuotes(std::move(value));
            if (quoted && quote) value = BeforeClosingQuote(std::move(value));
        }
        out += value;
        if (quote) {
            out += '"';
            quoted = !quoted;
        }
        start = i + 1;
    }
    return out;
}

}  // namespace

std::string ExpandCommandLine(std::string_view line, const Expander& expand) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            out += line[i++];
            continue;
        }
        size_t start = i;
        bool quoted = false;
        for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i)
            if (line[i] == '"') quoted = !quoted;
        out += ExpandArgument(line.substr(start, i - start), expand);
    }
    return out;
}

std::string SelectPlatformPart(std::string_view command, bool windows64) {
    std::string_view marker = windows64 ? "X64[" : "X86[";
    size_t open = text::FindNoCase(command, marker);
    if (open == std::string_view::npos) return std::string(command);
    size_t start = open + marker.size();
    size_t close = command.find(']', start);
    if (close == std::string_view::npos) return std::string(command);
    return std::string(command.substr(start, close - start));
}

ProgramAndParameters SplitProgramAndParameters(std::string_view command) {
    size_t programEnd = std::string_view::npos;
    size_t parametersStart = std::string_view::npos;
    if (!command.empty() && command.front() == '"') {
        size_t close = command.find('"', 1);
        if (close != std::string_view::npos) {
            programEnd = close + 1;
            parametersStart = command.find_first_not_of(" \t", programEnd);
        }
    } else if (size_t slash = command.find(" /"); slash != std::string_view::npos) {
        programEnd = slash;
        parametersStart = slash + 1;
    } else if (size_t quote = command.find(" \""); quote != std::string_view::npos) {
        programEnd = quote;
        parametersStart = quote + 1;
    }
    ProgramAndParameters out;
    out.program = WithoutQuotes(std::string(command.substr(0, programEnd)));
    if (parametersStart != std::string_view::npos) out.parameters = std::string(command.substr(parametersStart));
    return out;
}

}  // namespace actions
