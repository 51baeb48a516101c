// Command lines built from the package's texts. A variable's value that reaches a command line
// must stay one argument whatever it holds (spaces, "&", a quote typed into a wizard field), so the
// parameters of a command are expanded argument by argument and quoted where the value needs it.
// Also the command-line runner's reading of one text as program and parameters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace actions {

using Expander = std::function<std::string(std::string_view)>;

// Expands a command line written by the package's author, one argument at a time (arguments are
// separated by spaces or tabs outside double quotes; every double quote opens or closes a quoted
// part, as cmd.exe reads it). An argument that expansion leaves unchanged stays exactly as
// written. In a changed argument, double quotes that values bring in are removed (no Windows path
// holds one), so a value can never close a quoted part and start a new argument or a cmd.exe
// operator. In an argument the author did not quote, each stretch between the author's own
// operators (& | < > ^ ( )) is enclosed in quotes when the values bring a space, a tab or an
// operator into it; the author's operators stay outside, so they keep working. An argument that
// expands to nothing is left out. Backslashes before a closing quote are doubled so that they do
// not escape it.
//
//   /C echo ok > <InstallDir>\log.txt   ->   /C echo ok > "C:\Program Files\App\log.txt"
//   /C echo <AppName>>list.txt          ->   /C echo "My App">list.txt
//   "<InstallDir>\app.exe" /S           ->   "C:\Program Files\App\app.exe" /S
std::string ExpandCommandLine(std::string_view line, const Expander& expand);

// A command text with parts for both platforms: "X86[" text "]" (any case) stands for the whole
// command on 32-bit Windows, "X64[" text "]" on 64-bit Windows; a text without the running
// Windows' part stays as it is.
std::string SelectPlatformPart(std::string_view command, bool windows64);

// A command text read as program and parameters: a program in double quotes ends at the closing
// quote; otherwise the program is the text before the first " /" (the parameters start at that
// "/"), else before the first space followed by a double quote (the parameters start at the
// quote), else the whole text. Double quotes are removed from the program.
struct ProgramAndParameters {
    std::string program;
    std::string parameters;
};
ProgramAndParameters SplitProgramAndParameters(std::string_view command);

}  // namespace actions
