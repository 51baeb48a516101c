// The six built-in runtimes a package can require ([Setup] "dotNET", "AR", "Java", "SQL", "SQLE",
// "VisualCpp"): the enabled ones in check order, each with the name its messages use, the command
// or link that installs it, and whether the machine has the required version.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/checks/RuntimeDetection.h"

namespace engine {
struct RunState;
}

namespace checks {

struct RuntimeRequirement {
    std::string name;               // ".NET Framework 4.8 (x86)", "Java (JRE) 8" ...
    std::string command;            // "LinkDN" ... as configured (per-language selection and expansion follow)
    std::function<bool()> present;  // reads the machine again at every call
};

// The enabled runtimes, in the order .NET, Adobe Reader, Java, SQL Server Compact, SQL Server
// Express, Visual C++. The state and the context must outlive the result.
std::vector<RuntimeRequirement> RequiredRuntimes(const engine::RunState& state, const DetectionContext& detection);

}  // namespace checks
