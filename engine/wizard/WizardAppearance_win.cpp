#include "engine/wizard/WizardAppearance_win.h"

#include <windows.h>

#include <optional>

#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/wizard/WizardFont.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace wizard {

// The pictures' look for the screen's resolution, and the font. A font file named by the package and present in the
// setup temporary folder is loaded for this process only; a file that does not load is forgotten.
void ApplyWizardFont(engine::RunState& state, WizardFrame& frame) {
    std::optional<ini::IniDocument> vifont = ini::IniDocument::Load(engine::JoinPath(state.tempDir, kFontSettingsFile));
    WizardFont font = ChooseWizardFont(vifont ? &*vifont : nullptr, state.config);
    std::string fontFile = font.file.empty() ? std::string() : engine::JoinPath(state.tempDir, font.file);
    if (!fontFile.empty() && fs::FileExists(fontFile) &&
        AddFontResourceExW(text::Utf8ToWide(fontFile).c_str(), FR_PRIVATE, nullptr) > 0)
        state.privateFontFile = fontFile;
    frame.SetFont(font.name, font.textSize);
    frame.SetTitlePointSize(font.titleSize);
    frame.SetPictureLook(PictureLookFor(state.config, state.options, frame.Dpi()));
}

void ReleaseWizardFont(engine::RunState& state) {
    if (!state.privateFontFile.empty())
        RemoveFontResourceExW(text::Utf8ToWide(state.privateFontFile).c_str(), FR_PRIVATE, nullptr);
}

}  // namespace wizard
