/*
 * Sets the run's starting installation folder and main executable, preferring the destination
 * switch over the configured folder.
 */
#include "engine/actions/InstallDestination.h"

#include "engine/core/RunState.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"

namespace actions {

void SetInitialDestination(engine::RunState& state) {
    std::string given = state.commandLine.Value(engine::switches::kDestination);
    // A switch given with an empty value counts as absent, so the configured folder is used.
    std::string folder = given.empty() ? state.config.Text(setupkeys::kInstallDir) : given;
    // The language is selected before expansion, and trimming comes last.
    state.installDir = text::Trim(state.Expand(state.SelectLanguage(folder)));
    state.mainExecutable = state.ConfigText(setupkeys::kMainExe);
}

}  // namespace actions
