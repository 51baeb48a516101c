// What the companion programs share at their edges: their command line as UTF-8 arguments, and a
// line of explanation on standard error for callers that keep it (logs, tests). A windowed program
// has no console; when nobody gave it a standard error the line goes nowhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace companion {

// The arguments after the program's name, split as Windows splits them (CommandLineToArgvW).
std::vector<std::string> CommandLineArguments();

// Writes "<program>: <message>" and a line break to standard error.
void ReportLine(std::string_view program, std::string_view message);

}  // namespace companion
