// The wizard pictures: the package's settings at 96 dpi, proportional stretching at any other
// resolution unless the options turn it off, and where a picture lands in its place.
#include <gtest/gtest.h>

#include "engine/wizard/PictureFit.h"
#include "shared/ini/IniDocument.h"

using namespace wizard;

namespace {

engine::SetupConfig Gui(const std::string& keys) {
    return engine::SetupConfig(ini::IniDocument::Parse("[GUI]\r\n" + keys));
}

}  // namespace

TEST(PictureFit, SettingsByResolution) {
    struct Case {
        const char* gui;
        const char* options;
        int dpi;
        bool stretch, proportional, transparent;
    } cases[] = {
        {"", "", 96, false, false, false},
        {"LogoStretch=1\r\nLogoProportional=1\r\nLogoTransparent=1\r\n", "", 96, true, true, true},
        {"LogoStretch=1\r\nLogoAutoSize=1\r\n", "", 96, false, false, false},
        {"", "", 144, true, true, false},  // the package's settings count only at 96 dpi
        {"LogoStretch=1\r\n", "-imgnostretch", 120, false, true, false},
        {"", "-imgnoprop -imgnostretch", 144, false, false, false},
    };
    for (const Case& c : cases) {
        PictureLook look = PictureLookFor(Gui(c.gui), engine::SetupOptions(c.options), c.dpi);
        EXPECT_EQ(look.stretch, c.stretch) << c.gui << c.options << c.dpi;
        EXPECT_EQ(look.proportional, c.proportional) << c.gui << c.options << c.dpi;
        EXPECT_EQ(look.transparent, c.transparent) << c.gui << c.options << c.dpi;
    }
}

TEST(PictureFit, PlaceOfThePicture) {
    struct Case {
        int w, h, placeW, placeH;
        bool stretch, proportional;
        PictureBox expected;
    } cases[] = {
        {500, 314, 750, 471, true, true, {0, 0, 750, 471}},      // the wizard picture at 144 dpi
        {100, 100, 750, 471, true, true, {0, 0, 471, 471}},      // fits the height
        {400, 100, 750, 471, true, true, {0, 0, 750, 187}},      // fits the width
        {100, 100, 750, 471, true, false, {0, 0, 750, 471}},     // stretched whole
        {100, 100, 750, 471, false, true, {0, 0, 100, 100}},     // smaller: own size
        {1000, 628, 500, 314, false, true, {0, 0, 500, 314}},    // larger: scaled down
        {1000, 628, 500, 314, false, false, {0, 0, 1000, 628}},  // own size, clipped by the place
    };
    for (const Case& c : cases) {
        PictureBox box = FitPicture(c.w, c.h, c.placeW, c.placeH, {c.stretch, c.proportional, false});
        EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
    }
}
