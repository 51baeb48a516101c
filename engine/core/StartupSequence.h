// The engine's start-up sequence, the first activation of its window and the window's closing.
// Each returns the run's end when the run ends there; the caller ends the run (EndRun).
#pragma once

#include <optional>

#include "engine/core/Exit.h"

namespace engine {

struct RunState;
class RunParts;
class StartupSystem;
class StartupWindow;

// Everything the sequence works with.
struct StartupContext {
    RunState& state;
    StartupSystem& system;
    StartupWindow& window;
    RunParts& parts;
};

// Start-up steps 1 to 19; nothing when the sequence completed (current page 1).
[[nodiscard]] std::optional<RunEnd> RunStartup(const StartupContext& run);
// First-activation steps 1 to 13; a silent run always ends here.
[[nodiscard]] std::optional<RunEnd> FirstActivation(const StartupContext& run);
// Loads the selected language file and applies the window title and the basic button captions
// (at start-up and after every language change); fatal error 4 when the file is missing.
[[nodiscard]] std::optional<RunEnd> LoadLanguage(const StartupContext& run);
// Cancel or the close button; nothing when the window stays open.
[[nodiscard]] std::optional<RunEnd> CloseRequested(const StartupContext& run);

// Ends the run: the clean-up unless the end skips it, then the restart when chosen. Returns the
// exit code.
int EndRun(RunState& state, StartupSystem& system, const RunEnd& end);

}  // namespace engine
