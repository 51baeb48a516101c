// The start-up's appearance step for the wizard frame (interactive runs only): the font chosen from
// "vifont.ini" in the setup temporary folder and the configuration (WizardFont.h), applied to the
// frame and so to its buttons and pages. Loading a private font file (RunState::privateFontFile)
// comes with the wizard's pictures and fonts.
#pragma once

namespace engine {
struct RunState;
}

namespace wizard {

class WizardFrame;

void ApplyWizardFont(engine::RunState& state, WizardFrame& frame);

}  // namespace wizard
