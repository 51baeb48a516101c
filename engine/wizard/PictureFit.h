// How the wizard and header pictures fill their places: pure decisions over the [GUI] settings, the
// options and the screen resolution. At 96 dots per inch the package's own settings apply
// ("LogoAutoSize", "LogoStretch", "LogoProportional"); at any other resolution the picture is
// stretched proportionally unless "-imgnostretch" or "-imgnoprop" turn that off. Transparency comes
// from "LogoTransparent" (the colour of the picture's bottom-left pixel is left out).
#pragma once

#include "engine/core/SetupConfig.h"
#include "engine/core/SetupOptions.h"

namespace wizard {

struct PictureLook {
    bool stretch = false;       // scaled to its place (a picture shown at its own size is not)
    bool proportional = false;  // scaled keeping its aspect, and never up unless stretched
    bool transparent = false;
};

PictureLook PictureLookFor(const engine::SetupConfig& config, const engine::SetupOptions& options, int dpi);

struct PictureBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a picture of this size is drawn in a place of this size (both in pixels), from its top-left
// corner: stretched to the place, scaled to fit it keeping the aspect, or at its own size.
PictureBox FitPicture(int pictureWidth, int pictureHeight, int placeWidth, int placeHeight, const PictureLook& look);

}  // namespace wizard
