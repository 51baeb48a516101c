/*
 * Chooses the wizard's font settings from "vifont.ini" first, then from the configuration, then
 * from the built-in face name.
 */
#include "engine/wizard/WizardFont.h"

namespace wizard {
namespace {

constexpr char kFontSection[] = "Font";

int SizeOr(const ini::IniDocument& doc, const char* key, int fallback) {
    int64_t size = doc.ReadInteger(kFontSection, key, fallback);
    // Example: 0 or 100 keep the fallback, and 12 is used as it is.
    return size >= 1 && size <= 72 ? static_cast<int>(size) : fallback;
}

}  // namespace

WizardFont ChooseWizardFont(const ini::IniDocument* vifont, const engine::SetupConfig& config) {
    WizardFont font;
    if (vifont) {
        font.file = vifont->ReadString(kFontSection, "File");
        font.name = vifont->ReadString(kFontSection, "Name");
        font.textSize = SizeOr(*vifont, "TextSize", font.textSize);
        font.titleSize = SizeOr(*vifont, "HeaderSize", font.titleSize);
    }
    // An empty file or name, whether there is no "vifont.ini" or it gave an empty value, falls
    // back to the configuration.
    if (font.file.empty()) font.file = config.Text(setupkeys::kFontFile);
    if (font.name.empty()) font.name = config.Text(setupkeys::kFontName);
    if (font.name.empty()) font.name = setupkeys::kFontName.def;
    return font;
}

}  // namespace wizard
