// The uninstaller's command line: "/S" asks nothing, "/R" marks a removal before a new install or
// the rollback of a failed one (both without regard to case). "/_ORIGIN=<path>" is given only by
// the uninstaller to the copy of itself it hands over to: the installed program whose log the copy
// works on and which it removes once that program has ended.
#pragma once

#include <string>
#include <vector>

namespace uninstall {

struct CommandLine {
    bool silent = false;
    bool beforeReinstall = false;
    std::string origin;  // empty unless this process is the hand-over copy
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The arguments for the hand-over copy: the user's switches again, and the origin.
std::vector<std::string> HandOverArguments(const CommandLine& line, const std::string& origin);

}  // namespace uninstall

namespace uninstall {

// One argument quoted for a Windows command line so that CommandLineToArgvW gives it back unchanged
// (backslashes before a quote and at the end are doubled).
std::string QuoteArgument(const std::string& arg);

}  // namespace uninstall
