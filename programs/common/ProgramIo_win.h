// What the companion programs share at their edges: a line of explanation on standard error for
// callers that keep it (logs, tests). A windowed program has no console; when nobody gave it a
// standard error the line goes nowhere. (Their command line: sys::CommandLineArguments.)
#pragma once

#include <string>
#include <string_view>

namespace companion {

// Writes "<program>: <message>" and a line break to standard error.
void ReportLine(std::string_view program, std::string_view message);

}  // namespace companion
