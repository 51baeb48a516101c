// The initial destination of a run: the folder given after "/D", else [Setup] "InstallDir", each
// with per-language selection and expansion, trimmed; and the main executable from [Setup]
// "MainExe". The Destination page starts from these and may change the folder.
#pragma once

namespace engine {
struct RunState;
}

namespace actions {

void SetInitialDestination(engine::RunState& state);

}  // namespace actions
