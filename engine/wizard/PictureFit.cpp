/*
 * Decides how a picture fills its place. PictureLookFor chooses stretching and aspect from the
 * package settings at 96 dpi and from the options at any other resolution. FitPicture turns that
 * look into a box, which is always anchored at the place's top-left corner.
 */
#include "engine/wizard/PictureFit.h"

namespace wizard {

PictureLook PictureLookFor(const engine::SetupConfig& config, const engine::SetupOptions& options, int dpi) {
    PictureLook look;
    // Transparency does not depend on the resolution.
    look.transparent = config.Flag(setupkeys::kLogoTransparent);
    if (dpi == 96) {
        // A picture sized to itself shows at its own size whatever the stretch setting.
        look.stretch = config.Flag(setupkeys::kLogoStretch) && !config.Flag(setupkeys::kLogoAutoSize);
        look.proportional = config.Flag(setupkeys::kLogoProportional);
    } else {
        look.stretch = !options.Has(engine::options::kImageNoStretch);
        look.proportional = !options.Has(engine::options::kImageNoProportional);
    }
    return look;
}

PictureBox FitPicture(int pictureWidth, int pictureHeight, int placeWidth, int placeHeight, const PictureLook& look) {
    // A picture with no size gives an empty box, so nothing is drawn.
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    bool larger = pictureWidth > placeWidth || pictureHeight > placeHeight;
    // Keeping the aspect shrinks a picture larger than its place, but enlarges one only when
    // stretching is on.
    if (look.proportional && (look.stretch || larger)) {
        // The largest size with the picture's aspect that fits the place.
        long long byWidth = static_cast<long long>(placeWidth) * pictureHeight;
        long long byHeight = static_cast<long long>(placeHeight) * pictureWidth;
        // Cross-multiplying compares the aspects without rounding. For example, a 200×100 picture
        // in a 100×100 place gives 10000 against 20000, so the box is 100 wide and 10000 / 200 =
        // 50 high.
        if (byWidth <= byHeight) return {0, 0, placeWidth, static_cast<int>(byWidth / pictureWidth)};
        return {0, 0, static_cast<int>(byHeight / pictureHeight), placeHeight};
    }
    if (look.stretch) return {0, 0, placeWidth, placeHeight};
    return {0, 0, pictureWidth, pictureHeight};
}

}  // namespace wizard
