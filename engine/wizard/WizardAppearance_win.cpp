#include "engine/wizard/WizardAppearance_win.h"

#include <optional>

#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/wizard/WizardFont.h"
#include "engine/wizard/WizardFrame_win.h"

namespace wizard {

void ApplyWizardFont(engine::RunState& state, WizardFrame& frame) {
    std::optional<ini::IniDocument> vifont = ini::IniDocument::Load(engine::JoinPath(state.tempDir, kFontSettingsFile));
    WizardFont font = ChooseWizardFont(vifont ? &*vifont : nullptr, state.config);
    frame.SetFont(font.name, font.textSize);
    frame.SetTitlePointSize(font.titleSize);
}

}  // namespace wizard
