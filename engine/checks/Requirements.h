// The requirement checks that run before anything is installed, in this order: the package's
// bitness, the Windows version, administrator rights, then the check loop (Internet connection,
// programs that must be closed, the built-in runtimes) and the author's additional prerequisites.
// Messages appear only in interactive runs; a failed check ends the run with exit code 5.
#pragma once

#include <optional>
#include <string>

#include "engine/checks/Prerequisites.h"

namespace checks {

// Whether the configuration names any Windows version key. One that names none (a hand-made
// configuration; the builder always writes them all) allows every Windows.
bool RestrictsWindows(const engine::SetupConfig& config);

// The allowed Windows versions for the message: "XP, 7, 10, Server 2019".
std::string AllowedWindowsList(const engine::SetupConfig& config);

enum class AdminVerdict {
    Granted,       // rights present, not required, or handled by the Destination page
    Missing,       // the package needs rights this run lacks: exit code 5
    OfferRestart,  // interactive all-users run without a page to ask on: offer the restart
};
// "RunAsAdmin" (true when missing) against the rights of the process. With the install-scope choice
// shown, a current-user installation needs no rights and an all-users one is asked for by the
// Destination page; without that page (silent, disabled, or the scope fixed by "/ALL") the rights
// are checked here.
AdminVerdict CheckAdministrator(const engine::RunState& state);

// Runs every check; the run's end when one fails (or the setup restarted as administrator).
[[nodiscard]] std::optional<engine::RunEnd> CheckRequirements(const CheckContext& c);

}  // namespace checks
