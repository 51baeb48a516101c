// Where the Modern welcome window puts its parts, in pixels at the screen's resolution: pure
// decisions over the panel's size, the measured text sizes and the [GUI] logo settings, so that a
// native test can check them.
//
//   +--------------------------------------------------+
//   |                    logo picture                  |  LogoMode: 0 stretched over the panel,
//   |                                                  |  1 own size, centred above the welcome
//   |          Welcome to <AppName> Setup              |  line, 2 the four [GUI] flags
//   |   This will install <AppName> <AppVersion> ...   |  (top 130 / 194 at 96 dpi, 80% wide)
//   |                  [   Install   ]                 |  (180 x 40, top 240)
//   |                      Options                     |  (below the button)
//   |   By installing ... agree to our License Agreement   (centred as a pair)
//   |            Copyright (c) 2026 Company            |  (two line heights above the bottom)
//   +--------------------------------------------------+
#pragma once

#include "engine/core/SetupConfig.h"
#include "engine/wizard/PictureFit.h"

namespace modern {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// The four sizing flags of the logo ([GUI] "LogoMode": 0 stretch to the panel, 1 own size, 2 the
// flags "LogoAlignClient", "LogoAutoSize", "LogoStretch" and "LogoProportional"); in mode 1 the
// logo is centred above the welcome line, otherwise it sits at the panel's top-left corner.
struct LogoSizing {
    bool alignClient = false;  // its place is the whole panel
    bool autoSize = false;     // its place is the picture's own size
    bool stretch = false;
    bool proportional = false;
    bool centred = false;
    bool transparent = false;  // "LogoTransparent"
};
LogoSizing LogoSizingFor(const engine::SetupConfig& config);

// Where the logo picture is drawn. designed: the logo's place when it neither fills the panel nor
// takes its own size (494 x 128 at 96 dpi, scaled); welcomeTop: the welcome line's top.
Box PlaceLogo(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight, int welcomeTop, const Box& designed,
              const LogoSizing& sizing);

// The sizes the layout needs from the window: the panel and the one-line texts in their fonts.
struct WelcomeMeasures {
    int dpi = 96;
    int panelWidth = 0, panelHeight = 0;
    int smallLineHeight = 0;                     // a line in the license font (options, license, copyright)
    int optionsWidth = 0;                        // "Options"
    int licenseWidth = 0, licenseLinkWidth = 0;  // "By installing ... our " and "License Agreement"
    int copyrightWidth = 0, companyWidth = 0;    // "Copyright (c) 2026 " and the company name
};

struct WelcomeLayout {
    Box welcome, description, install, options, license, licenseLink, copyright, company;
};

WelcomeLayout LayOutWelcome(const WelcomeMeasures& m);

}  // namespace modern
