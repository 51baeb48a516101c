// The start-up's appearance step for the wizard frame (interactive runs only): how the pictures
// fill their places at the screen's resolution (PictureFit.h), and the font chosen from
// "vifont.ini" in the setup temporary folder and the configuration (WizardFont.h), its file loaded
// as a font private to this process (RunState::privateFontFile), applied to the frame and so to its
// buttons and pages. The clean-up releases the private font (ReleaseWizardFont) before it deletes
// the file.
#pragma once

namespace engine {
struct RunState;
}

namespace wizard {

class WizardFrame;

void ApplyWizardFont(engine::RunState& state, WizardFrame& frame);
void ReleaseWizardFont(engine::RunState& state);

}  // namespace wizard
