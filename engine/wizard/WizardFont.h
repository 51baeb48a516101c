// The wizard's font, chosen from the optional "vifont.ini" of the setup temporary folder and the
// [GUI] keys of the configuration: a pure decision; loading a private font file and creating the
// font belong to the window layer.
#pragma once

#include <string>

#include "engine/core/SetupConfig.h"
#include "shared/ini/IniDocument.h"

namespace wizard {

inline constexpr char kFontSettingsFile[] = "vifont.ini";

struct WizardFont {
    std::string file;    // font file name in the setup temporary folder; empty: none
    std::string name;    // face name
    int textSize = 8;    // points: the window, its buttons and pages, the header title
    int titleSize = 10;  // points: the welcome and finish titles
};

// vifont is the parsed "vifont.ini", or nullptr when the file does not exist. [Font] "File",
// "Name", "TextSize" and "HeaderSize" come first; a missing file falls back to [GUI] "FontFile",
// a missing name to [GUI] "FontName" (default "Verdana"); a size that is not a number from 1 to
// 72 is ignored.
WizardFont ChooseWizardFont(const ini::IniDocument* vifont, const engine::SetupConfig& config);

}  // namespace wizard
