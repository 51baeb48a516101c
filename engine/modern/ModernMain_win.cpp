// The Modern-interface engine's entry point ("Data\Engine.dat"): the engine's whole run (start-up,
// checks, install run, uninstall log, exit codes) with the Modern pages (ModernPages_win.h) and the
// logo in the inner pages' header band. The program runs with the user's rights; a package that
// needs administrator rights starts an elevated copy of itself at start-up.
#include <windows.h>

#include "engine/core/Extraction.h"
#include "engine/core/RunState.h"
#include "engine/modern/LogoBand_win.h"
#include "engine/modern/ModernPages_win.h"
#include "engine/modern/ModernRules.h"
#include "engine/wizard/EngineProgram_win.h"
#include "engine/wizard/WizardFrame_win.h"
#include "shared/package/SetupArchive.h"
#include "shared/win/DllSearch.h"

namespace {

// The header picture's place in the band at 96 dots per inch.
constexpr int kBandPictureWidth = 498, kBandPictureHeight = 55;

class ModernParts : public wizard::EngineParts {
public:
    using EngineParts::EngineParts;

    void ApplyAppearance(engine::RunState& state) override {
        EngineParts::ApplyAppearance(state);
        std::string logo = engine::JoinPath(state.tempDir, package::kLogoBitmapEntry);
        if (HBITMAP band =
                modern::DrawLogoBand(logo, Frame().Scale(kBandPictureWidth), Frame().Scale(kBandPictureHeight), false))
            Frame().SetHeaderPicture(band);
    }
    bool NeedsAdministrator(const engine::RunState& state) override { return modern::NeedsAdministrator(state.config); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    security::RestrictDllSearch();
    wizard::WizardFrame frame;
    ModernParts parts(frame);
    return wizard::RunEngineProgram(instance, frame, parts, modern::MakePage);
}
