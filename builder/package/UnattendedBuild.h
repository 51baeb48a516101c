// The unattended build behind "VInstaller.exe /S project.vip" and the Linux "vinstaller /S
// project.vip": load the project without questions, run the checks and the build, and turn the
// outcome into the exit code (0 built, 1 not built).
//
// Before loading, the project file is reviewed for what the loader would pass over (unknown names,
// records it skips, gaps in list keys, a TotalFiles that disagrees with [Files]): each finding is a
// warning naming the file and line, or an error with "--strict". After loading, a project the
// package could not work from (a missing source directory, a language without its file) is refused.
// Messages about the project file begin with "path:line: " (line left out when it is about the
// whole file).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "builder/package/BuildObserver.h"

namespace build {

struct BuilderArguments {
    std::optional<std::string> unattendedProject;  // "/S" and the path after it
    std::optional<std::string> projectToOpen;      // a first argument that is not a switch
    bool saveAfterVersionUpdate = false;           // "/W"
    bool noFileOptionsCompaction = false;          // "/NOF"
    bool strict = false;                           // "--strict": findings of the review are errors
};

// Switches compare without regard to case; "/S" takes the next argument as the project.
BuilderArguments ParseBuilderArguments(const std::vector<std::string>& args);

// Loads arguments.unattendedProject and builds it. builderDir is the folder of the builder program
// (engine files, language files, companions beside it).
// On success *setupFile (when given) names the package written.
int RunUnattendedBuild(const BuilderArguments& arguments, const std::string& builderDir, BuildObserver& observer,
                       std::string* setupFile = nullptr);

// Messages for a console: one paragraph per message, "\r\n" as plain line ends; a question shows
// the answer an unattended build takes.
std::string ConsoleText(const Prompt& prompt, const char* kind);
std::string ConsoleQuestion(const Prompt& prompt);

}  // namespace build
