// The engine's start-up sequence and the first activation of its window (Windows layer).
#pragma once

#include <string>

namespace wizard { class WizardFrame; }

namespace engine {

struct RunState;

// Start-up steps 1 to 19; returns when the sequence completed (current page 1). Every failure ends
// the process through the exit routines.
void RunStartup(RunState& state, wizard::WizardFrame& frame);
// First-activation steps 1 to 13; a silent run ends inside it.
void FirstActivation(RunState& state, wizard::WizardFrame& frame);
// Loads the selected language file and applies the window title and the basic button captions
// (start-up step 15 and every language change); fatal error 4 when the file is missing.
void LoadLanguage(RunState& state, wizard::WizardFrame& frame);
// Cancel or the close button.
void CloseRequested(RunState& state, wizard::WizardFrame& frame);

}  // namespace engine
