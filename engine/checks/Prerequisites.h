// Offering a missing prerequisite and running what installs it, and the check of the author's
// additional prerequisites ([Prerequisites] records: name, command, platform, condition match, skip
// if failed, conditions).
//
// The engine never downloads and runs anything itself: a program is started only when it is an
// existing file (shipped in the package or already on the machine); a web address is handed to the
// browser, and only when it is an http or https address, so that whatever the user downloads there
// passes the browser's and Windows' own checks before it runs.
#pragma once

#include <optional>
#include <string>

#include "engine/checks/CheckSystem.h"
#include "engine/core/Exit.h"
#include "engine/core/SetupConfig.h"

namespace engine {
struct RunState;
}

namespace checks {

// Everything offering and running needs.
struct CheckContext {
    engine::RunState& state;
    CheckSystem& system;
    CheckUi& ui;
};

// How many installation attempts one prerequisite gets before the run treats it as declined, so
// that an installer that keeps leaving it missing (or a message that keeps asking) never loops
// forever.
inline constexpr int kMaxInstallAttempts = 3;

// The command-line runner: the X86[..]/X64[..] part of the running Windows, then the program and
// its parameters. An existing file is started, waiting for it (its exit code becomes the last exit
// code); anything else is opened as an address or document. True when a program started, or an
// address was opened and the user did not cancel the retry question.
bool RunCommandLine(const CheckContext& c, const std::string& command, bool administrator, bool askRetry);

// Offers the missing prerequisite called name (language message messageKey: 7 for a built-in
// runtime, 8 for an additional one) and runs its command. True when something was started or the
// user asked to check again.
bool OfferAndRun(const CheckContext& c, const std::string& name, const std::string& command, int messageKey);

// Ensures one additional prerequisite; the run's end (exit code 5) when it stays missing and may
// not be skipped. A record of the wrong shape or for the other platform is ignored.
[[nodiscard]] std::optional<engine::RunEnd> CheckAdditionalPrerequisite(const CheckContext& c,
                                                                        const engine::Record& record);

}  // namespace checks
