// The wizard's task boxes, custom controls and component list as the first activation builds
// them, before anyone touches them, and the choices the install run takes from them. A silent run
// installs with the controls as built; the wizard's pages start from the same controls and hand
// their changed states to the install run through the same ChoicesOf, so that a silent install and
// a wizard install with untouched pages do the same.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/InstallRun.h"
#include "engine/actions/VariableState.h"
#include "engine/core/WizardControls.h"

namespace engine {
struct RunState;
}

namespace actions {

// [Setup] "ProgramGroup" expanded, or "<AppName>" expanded when it is empty.
std::string ProgramGroupDefault(engine::RunState& state);

// Builds state.controls at the first activation:
// - the shortcut boxes are shown and ticked when a [Shortcuts] entry's text mentions their
//   locations (the Start-menu box not when an installed copy is overwritten, whose program group
//   stays);
// - the association box when there is an [Extensions] section, the startup box with [Setup]
//   "LaunchOnStatup", both ticked;
// - the custom check box, custom list and component list by RebuildWizardControls.
void BuildWizardControls(engine::RunState& state, const VariableState& vars);

// After a language change, and as the second half of BuildWizardControls: the captions, and the
// association, startup and custom boxes, the custom list and the component list built again from
// the configuration in the current language. The shortcut boxes keep their states and the custom
// list its selected position when it has one.
void RebuildWizardControls(engine::RunState& state, const VariableState& vars);

// The choices the install run takes from the controls: only boxes that are shown count.
WizardChoices ChoicesOf(const engine::WizardControls& controls);

}  // namespace actions
