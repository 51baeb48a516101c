#include "engine/core/CommandLine.h"

#include "shared/text/Text.h"

namespace engine {

std::vector<std::string> SplitCommandLine(std::string_view line) {
    // The rules of the Microsoft C runtime: whitespace separates; quotes group and are removed;
    // 2n backslashes before a quote give n backslashes and the quote toggles grouping, 2n+1 give n
    // backslashes and a literal quote; other backslashes stand for themselves. The program name
    // (first token) takes quotes literally up to the closing one.
    std::vector<std::string> args;
    size_t i = 0, n = line.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };

    while (i < n && isSpace(line[i])) ++i;
    if (i < n) {
        std::string program;
        if (line[i] == '"') {
            ++i;
            while (i < n && line[i] != '"') program += line[i++];
            if (i < n) ++i;
        } else {
            while (i < n && !isSpace(line[i])) program += line[i++];
        }
        args.push_back(std::move(program));
    }
    for (;;) {
        while (i < n && isSpace(line[i])) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !isSpace(line[i]))) {
            if (line[i] == '\\') {
                size_t slashes = 0;
                while (i < n && line[i] == '\\') ++slashes, ++i;
                if (i < n && line[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {  // "" inside quotes: a literal quote
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

namespace {

constexpr std::string_view kDestinationEquals = "/D=";

// Where an unquoted "/D=" that runs to the end of the line starts: the last one that follows a blank
// and has no quote after it (a quote after it would mean it stands inside or before quoted text).
size_t UnquotedDestinationTail(std::string_view line) {
    for (size_t i = line.size(); i-- > 1;) {
        if (line[i] == '"') return std::string_view::npos;
        if ((line[i - 1] == ' ' || line[i - 1] == '\t') && text::StartsWithNoCase(line.substr(i), kDestinationEquals))
            return i;
    }
    return std::string_view::npos;
}

}  // namespace

// "/D=folder", the form other installers use, is the same as "/D" followed by the folder. Written
// without quotes it must be the last argument and runs to the end of the line, blanks included
// ("setup.exe /S /D=C:\Program Files\App"); in quotes ("/D=\"C:\My App\"") it may stand anywhere.
CommandLine CommandLine::FromRaw(std::string_view commandLine) {
    const size_t tail = UnquotedDestinationTail(commandLine);
    std::vector<std::string> split = SplitCommandLine(commandLine.substr(0, tail));
    if (!split.empty()) split.erase(split.begin());
    if (tail != std::string_view::npos) split.push_back(text::Trim(commandLine.substr(tail)));
    std::vector<std::string> args;
    for (std::string& arg : split) {
        if (arg.size() > kDestinationEquals.size() && text::StartsWithNoCase(arg, kDestinationEquals)) {
            args.push_back(std::string(switches::kDestination));
            args.push_back(arg.substr(kDestinationEquals.size()));
        } else {
            args.push_back(std::move(arg));
        }
    }
    return CommandLine(std::move(args));
}

size_t CommandLine::Find(std::string_view sw) const {
    for (size_t i = 0; i < args_.size(); ++i)
        if (text::EqualsNoCase(args_[i], sw)) return i + 1;
    return 0;
}

std::string CommandLine::Value(std::string_view sw) const {
    size_t position = Find(sw);
    if (position == 0 || position >= args_.size()) return {};
    return args_[position];
}

std::string ExtraValueFromFileName(std::string_view fileName) {
    size_t underscore = fileName.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view rest = fileName.substr(underscore + 1);
    size_t exe = text::FindNoCase(rest, ".EXE");
    if (exe != std::string_view::npos) rest = rest.substr(0, exe);
    size_t paren = rest.find(" (");
    if (paren != std::string_view::npos) rest = rest.substr(0, paren);
    return std::string(rest);
}

std::string RelaunchArguments(std::string_view commandLine, std::string_view programPath,
                              std::string_view userFolderName) {
    std::string args;
    size_t at = programPath.empty() ? std::string_view::npos : text::FindNoCase(commandLine, programPath);
    if (at != std::string_view::npos) {
        args = std::string(commandLine.substr(0, at)) + std::string(commandLine.substr(at + programPath.size()));
        size_t quotes = args.find("\"\"");
        if (quotes != std::string::npos) args.erase(quotes, 2);
    } else {
        // Drop the first token, the program as the caller wrote it.
        size_t i = 0;
        while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
        if (i < commandLine.size() && commandLine[i] == '"') {
            size_t close = commandLine.find('"', i + 1);
            i = close == std::string_view::npos ? commandLine.size() : close + 1;
        } else {
            while (i < commandLine.size() && commandLine[i] != ' ' && commandLine[i] != '\t') ++i;
        }
        args = std::string(commandLine.substr(i));
    }
    size_t start = args.find_first_not_of(" \t");
    args = start == std::string::npos ? std::string() : args.substr(start);
    if (!args.empty()) args += ' ';
    args += "/U \"" + std::string(userFolderName) + "\"";
    return args;
}

}  // namespace engine
