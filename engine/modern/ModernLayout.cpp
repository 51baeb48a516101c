#include "engine/modern/ModernLayout.h"

#include "shared/package/SetupKeys.h"

namespace modern {
namespace {

// The welcome window's design at 96 dots per inch.
constexpr int kWelcomeTop = 130, kDescriptionTop = 194, kInstallTop = 240;
constexpr int kInstallWidth = 180, kInstallHeight = 40;
constexpr int kTextWidthPercent = 80;
constexpr int kWelcomeHeight = 60, kDescriptionHeight = 42;

int Scale(int pixels, int dpi) { return pixels * dpi / 96; }

// A line of this width centred in the panel.
Box Centred(int panelWidth, int top, int width, int height) { return {panelWidth / 2 - width / 2, top, width, height}; }

}  // namespace

LogoSizing LogoSizingFor(const engine::SetupConfig& config) {
    LogoSizing sizing;
    sizing.transparent = config.Flag(setupkeys::kLogoTransparent);
    switch (config.Integer(setupkeys::kLogoMode)) {
        case 0: sizing.alignClient = sizing.stretch = sizing.proportional = true; break;
        case 2:
            sizing.alignClient = config.Flag(setupkeys::kLogoAlignClient);
            sizing.autoSize = config.Flag(setupkeys::kLogoAutoSize);
            sizing.stretch = config.Flag(setupkeys::kLogoStretch);
            sizing.proportional = config.Flag(setupkeys::kLogoProportional);
            break;
        default:  // 1, and a value the engine does not know: the recommended own size
            sizing.autoSize = sizing.centred = true;
            break;
    }
    return sizing;
}

Box PlaceLogo(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight, int welcomeTop, const Box& designed,
              const LogoSizing& sizing) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    Box place = designed;
    if (sizing.alignClient) {
        place = {0, 0, panelWidth, panelHeight};
    } else if (sizing.autoSize) {
        place = {0, 0, pictureWidth, pictureHeight};
        if (sizing.centred)
            place = {panelWidth / 2 - pictureWidth / 2, welcomeTop / 2 - pictureHeight / 2, pictureWidth,
                     pictureHeight};
    }
    wizard::PictureBox inside = wizard::FitPicture(pictureWidth, pictureHeight, place.width, place.height,
                                                   {sizing.stretch, sizing.proportional, false});
    return {place.x + inside.x, place.y + inside.y, inside.width, inside.height};
}

WelcomeLayout LayOutWelcome(const WelcomeMeasures& m) {
    WelcomeLayout l;
    int textWidth = kTextWidthPercent * m.panelWidth / 100;
    l.welcome = Centred(m.panelWidth, Scale(kWelcomeTop, m.dpi), textWidth, Scale(kWelcomeHeight, m.dpi));
    l.description = Centred(m.panelWidth, Scale(kDescriptionTop, m.dpi), textWidth, Scale(kDescriptionHeight, m.dpi));
    l.install =
        Centred(m.panelWidth, Scale(kInstallTop, m.dpi), Scale(kInstallWidth, m.dpi), Scale(kInstallHeight, m.dpi));
    int line = m.smallLineHeight;
    l.options = Centred(m.panelWidth, l.install.y + l.install.height + line / 2, m.optionsWidth, line);
    // The copyright line two line heights above the bottom, the license line two lines above it.
    int copyrightTop = m.panelHeight - 2 * line;
    int licenseTop = copyrightTop - 2 * line - 2;
    int licenseLeft = m.panelWidth / 2 - (m.licenseWidth + m.licenseLinkWidth) / 2;
    l.license = {licenseLeft, licenseTop, m.licenseWidth, line};
    l.licenseLink = {licenseLeft + m.licenseWidth, licenseTop, m.licenseLinkWidth, line};
    int copyrightLeft = m.panelWidth / 2 - (m.copyrightWidth + m.companyWidth) / 2;
    l.copyright = {copyrightLeft, copyrightTop, m.copyrightWidth, line};
    l.company = {copyrightLeft + m.copyrightWidth, copyrightTop, m.companyWidth, line};
    // A window lower than the design (the wizard frame's 362 pixels against 375) would put the
    // license line over "Options": the lines above it move up by what they overlap.
    int overlap = l.options.y + l.options.height - l.license.y;
    if (overlap > 0)
        for (Box* box : {&l.welcome, &l.description, &l.install, &l.options}) box->y -= overlap;
    return l;
}

}  // namespace modern
