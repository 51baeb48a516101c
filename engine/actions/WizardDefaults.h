// The Additional Tasks boxes, the component list and the program-group field as the first
// activation sets them up, before anyone touches them: what a silent run installs with, so that a
// silent install and a wizard install with untouched pages do the same.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/InstallRun.h"

namespace engine {
struct RunState;
}

namespace actions {

// [Setup] "ProgramGroup" expanded, or "<AppName>" expanded when it is empty.
std::string ProgramGroupDefault(engine::RunState& state);

// Whether each [Components] entry (keys "0", "1", ...) starts ticked: its sixth field, expanded, is
// "YES"; a record too short to say so starts unticked, as an entry added to the list does.
std::vector<bool> ComponentTicksDefault(engine::RunState& state);

// Every task box that is shown starts ticked: the shortcut boxes when a [Shortcuts] entry's text
// mentions their locations (the Start-menu box not when an installed copy is updated, whose program
// group stays), the association box when there is an [Extensions] section, the startup box when
// [Setup] "LaunchOnStatup" is on; the component list when [Setup] "CustomComponents" is on.
WizardChoices UntouchedWizardChoices(engine::RunState& state);

}  // namespace actions
