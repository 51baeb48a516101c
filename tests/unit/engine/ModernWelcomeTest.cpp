// The Modern welcome window's decisions: the logo's sizing by "LogoMode", where the window's parts
// go, its texts, where the license link leads and when a Modern package needs administrator rights.
#include <gtest/gtest.h>

#include <set>

#include "engine/modern/ModernLayout.h"
#include "engine/modern/ModernRules.h"
#include "shared/ini/IniDocument.h"

using namespace modern;

namespace {

engine::SetupConfig Config(const std::string& text) { return engine::SetupConfig(ini::IniDocument::Parse(text)); }

}  // namespace

// Mode 0 stretches the logo over the panel keeping its proportions, mode 1 shows it at its own size
// centred above the welcome line, mode 2 follows the four flags; an unknown mode is mode 1.
TEST(ModernLogo, PlaceByMode) {
    const Box designed{0, 0, 494, 128};
    struct Case {
        const char* gui;
        int pictureW, pictureH, panelW, panelH, welcomeTop;
        Box expected;
    } cases[] = {
        {"LogoMode=0", 494, 128, 494, 375, 130, {0, 0, 494, 128}},
        {"LogoMode=0", 494, 128, 741, 562, 195, {0, 0, 741, 192}},     // 144 dpi: scaled up with the panel
        {"LogoMode=0", 100, 400, 494, 375, 130, {0, 0, 93, 375}},      // a tall picture fits the height
        {"LogoMode=1", 494, 128, 741, 562, 195, {123, 33, 494, 128}},  // own size, centred
        {"LogoMode=1", 200, 50, 494, 375, 130, {147, 40, 200, 50}},
        {"LogoMode=7", 200, 50, 494, 375, 130, {147, 40, 200, 50}},
        {"LogoMode=2\nLogoAlignClient=1\nLogoStretch=1", 200, 50, 494, 375, 130, {0, 0, 494, 375}},
        {"LogoMode=2\nLogoAutoSize=1", 200, 50, 494, 375, 130, {0, 0, 200, 50}},        // own size at the corner
        {"LogoMode=2\nLogoStretch=1", 200, 50, 494, 375, 130, {0, 0, 494, 128}},        // the designed place
        {"LogoMode=2\nLogoProportional=1", 988, 256, 494, 375, 130, {0, 0, 494, 128}},  // larger: shrunk
        {"LogoMode=2", 988, 256, 494, 375, 130, {0, 0, 988, 256}},
        {"LogoMode=1", 0, 0, 494, 375, 130, {0, 0, 0, 0}},  // no picture
    };
    for (const Case& c : cases) {
        LogoSizing sizing = LogoSizingFor(Config(std::string("[GUI]\n") + c.gui));
        Box box = PlaceLogo(c.pictureW, c.pictureH, c.panelW, c.panelH, c.welcomeTop, designed, sizing);
        EXPECT_EQ(box, c.expected) << c.gui << " " << c.pictureW << "x" << c.pictureH << " in " << c.panelW;
    }
    EXPECT_TRUE(LogoSizingFor(Config("[GUI]\nLogoMode=1\nLogoTransparent=1")).transparent);
}

// The welcome window at 96 dpi in the template's panel: the lines 80% wide and centred, the button
// 180 x 40 at 240 with "Options" half a line below it, the license line and its link centred as a
// pair above the copyright line, which sits two lines above the bottom; in a lower window the
// lines above move up rather than overlap; at 144 dpi the designed places grow with the resolution.
TEST(ModernLayout, WelcomeWindow) {
    WelcomeMeasures m;
    m.panelWidth = 494;
    m.panelHeight = 375;
    m.smallLineHeight = 14;
    m.optionsWidth = 50;
    m.licenseWidth = 250;
    m.licenseLinkWidth = 100;
    m.copyrightWidth = 110;
    m.companyWidth = 60;
    WelcomeLayout l = LayOutWelcome(m);
    EXPECT_EQ(l.welcome.x, 50);
    EXPECT_EQ(l.welcome.y, 130);
    EXPECT_EQ(l.welcome.width, 395);
    EXPECT_EQ(l.description.y, 194);
    EXPECT_EQ(l.install, (Box{157, 240, 180, 40}));
    EXPECT_EQ(l.options, (Box{222, 287, 50, 14}));
    EXPECT_EQ(l.copyright, (Box{162, 347, 110, 14}));
    EXPECT_EQ(l.company, (Box{272, 347, 60, 14}));
    EXPECT_EQ(l.license, (Box{72, 317, 250, 14}));
    EXPECT_EQ(l.licenseLink, (Box{322, 317, 100, 14}));
    // Nothing overlaps from the welcome line down to the copyright line.
    EXPECT_LE(l.welcome.y + l.welcome.height, l.description.y);
    EXPECT_LE(l.description.y + l.description.height, l.install.y);
    EXPECT_LE(l.options.y + l.options.height, l.license.y);

    // A lower window (the wizard frame's 362 pixels): the lines above the license line move up.
    m.panelHeight = 362;
    m.smallLineHeight = 15;
    WelcomeLayout low = LayOutWelcome(m);
    EXPECT_EQ(low.options.y + low.options.height, low.license.y);
    EXPECT_EQ(low.install.y, 238);
    EXPECT_EQ(low.welcome.y, 128);

    m.dpi = 144;
    m.panelWidth = 741;
    m.panelHeight = 562;
    m.smallLineHeight = 20;
    WelcomeLayout large = LayOutWelcome(m);
    EXPECT_EQ(large.welcome.y, 195);
    EXPECT_EQ(large.install, (Box{235, 360, 270, 60}));
    EXPECT_LE(large.options.y + large.options.height, large.license.y);
}

// Texts come from the language file's [Modern] section, the English text where a key is missing.
TEST(ModernRules, WelcomeTexts) {
    engine::LanguageFile english("English", ini::IniDocument::Parse("[Info]\nid=1033\n"));
    EXPECT_EQ(Text(english, WelcomeText::Welcome), "Welcome to <AppName> Setup");
    EXPECT_EQ(Text(english, WelcomeText::Description), "This will install <AppName> <AppVersion> on your computer");
    EXPECT_EQ(Text(english, WelcomeText::License), "By installing this product you agree to our ");
    EXPECT_EQ(Text(english, WelcomeText::LicenseLink), "License Agreement");
    engine::LanguageFile german("German",
                                ini::IniDocument::Parse("[Modern]\n2=Optionen\n3=Mit der Installation stimmen Sie \n"));
    EXPECT_EQ(Text(german, WelcomeText::Options), "Optionen");
    EXPECT_EQ(Text(german, WelcomeText::License), "Mit der Installation stimmen Sie ");
    EXPECT_EQ(Text(german, WelcomeText::Welcome), "Welcome to <AppName> Setup");
}

// The language's own [License] value wins over "(Default)"; a value with "://" is a web address,
// any other leads to the packed license file of the language, else "L(Default).rtf".
TEST(ModernRules, LicenseTarget) {
    struct Case {
        const char* license;
        std::set<std::string> files;
        LicenseTarget expected;
    } cases[] = {
        {"(Default)=https://example.com/eula", {}, {"https://example.com/eula", ""}},
        {"(Default)=L(Default).rtf\nGerman=https://example.de/eula",
         {"T\\L(Default).rtf"},
         {"https://example.de/eula", ""}},
        {"(Default)=L(Default).rtf", {"T\\L(Default).rtf"}, {"", "T\\L(Default).rtf"}},
        {"(Default)=L(Default).rtf\nGerman=LGerman.rtf",
         {"T\\L(Default).rtf", "T\\LGerman.rtf"},
         {"", "T\\LGerman.rtf"}},
        {"", {"T\\L(Default).rtf"}, {"", "T\\L(Default).rtf"}},  // no [License] section: the packed file
        {"(Default)=C:\\missing.rtf", {}, {"", ""}},             // nothing to show
    };
    for (const Case& c : cases) {
        LicenseTarget t = LicenseTargetFor(Config(std::string("[License]\n") + c.license), "German", "T",
                                           [&](const std::string& path) { return c.files.count(path) > 0; });
        EXPECT_EQ(t.webAddress, c.expected.webAddress) << c.license;
        EXPECT_EQ(t.file, c.expected.file) << c.license;
    }
}

// A Modern package needs administrator rights exactly where a Classic one starts with the engine
// file that requires them: install level 1 or 2, or "RunAsAdmin" (absent counts as on).
TEST(ModernRules, NeedsAdministrator) {
    struct Case {
        const char* setup;
        bool expected;
    } cases[] = {
        {"InstallLevel=0\nRunAsAdmin=0", false}, {"InstallLevel=1\nRunAsAdmin=0", true},
        {"InstallLevel=2\nRunAsAdmin=0", true},  {"InstallLevel=3\nRunAsAdmin=0", false},
        {"InstallLevel=3\nRunAsAdmin=1", true},  {"InstallLevel=0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsAdministrator(Config(std::string("[Setup]\n") + c.setup)), c.expected) << c.setup;
}
