// The uninstaller's command line: "/S" asks nothing, "/R" marks a removal before a new install or
// the rollback of a failed one (both without regard to case). "/_ORIGIN=<path>" and
// "/_ORIGINPID=<id>:<creation time>" are given only by the uninstaller to the copy of itself it
// hands over to: the installed program whose log the copy works on and which it removes once that
// program has ended, and the process of that program, which the copy waits for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uninstall {

// A running process as another one can recognise it later: its id, and its creation time (a
// Windows FILETIME as one number), since the system gives the id of an ended process to new ones.
struct OriginProcess {
    uint32_t id = 0;
    uint64_t created = 0;
    bool operator==(const OriginProcess&) const = default;
};

struct CommandLine {
    bool silent = false;
    bool beforeReinstall = false;
    std::string origin;                          // empty unless this process is the hand-over copy
    std::optional<OriginProcess> originProcess;  // the original's process, when it was passed
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The arguments for the hand-over copy: the user's switches again, the origin and its process.
std::vector<std::string> HandOverArguments(const CommandLine& line, const std::string& origin,
                                           const OriginProcess& process);

}  // namespace uninstall

namespace uninstall {

// One argument quoted for a Windows command line so that CommandLineToArgvW gives it back unchanged
// (backslashes before a quote and at the end are doubled).
std::string QuoteArgument(const std::string& arg);

}  // namespace uninstall
