// The wizard's font: "vifont.ini" first, then the [GUI] keys, then "Verdana" 8 pt; bad sizes are
// ignored.
#include <gtest/gtest.h>

#include <optional>

#include "engine/wizard/WizardFont.h"

using namespace wizard;

// Each case runs an optional "vifont.ini" text and a setup text through ChooseWizardFont, and
// checks each field on its own. The fifth case takes Name from "vifont.ini" but the file from
// [GUI] FontFile, because "vifont.ini" has no File key. Sizes of "nine", 0, -3 or 400 fall back to
// 8 and 10.
TEST(WizardFont, ChosenFromFontFileThenConfiguration) {
    struct Case {
        std::optional<std::string> vifont;  // nothing: no "vifont.ini"
        std::string setup;
        WizardFont expected;
    } cases[] = {
        {std::nullopt, "", {"", "Verdana", 8, 10}},
        {std::nullopt, "[GUI]\r\nFontName=\r\n", {"", "Verdana", 8, 10}},
        {std::nullopt, "[GUI]\r\nFontName=Tahoma\r\nFontFile=brand.ttf\r\n", {"brand.ttf", "Tahoma", 8, 10}},
        {"[Font]\r\nFile=own.ttf\r\nName=Own Sans\r\nTextSize=9\r\nHeaderSize=14\r\n",
         "[GUI]\r\nFontName=Tahoma\r\nFontFile=brand.ttf\r\n",
         {"own.ttf", "Own Sans", 9, 14}},
        {"[Font]\r\nName=Own Sans\r\n", "[GUI]\r\nFontFile=brand.ttf\r\n", {"brand.ttf", "Own Sans", 8, 10}},
        {"[Font]\r\nTextSize=nine\r\nHeaderSize=0\r\n", "[GUI]\r\nFontName=Tahoma\r\n", {"", "Tahoma", 8, 10}},
        {"[Font]\r\nTextSize=-3\r\nHeaderSize=400\r\n", "", {"", "Verdana", 8, 10}},
    };
    for (const Case& c : cases) {
        std::optional<ini::IniDocument> vifont;
        // The document is parsed only when the case has text, so vifont stays empty and a null
        // pointer reaches ChooseWizardFont.
        if (c.vifont) vifont = ini::IniDocument::Parse(*c.vifont);
        engine::SetupConfig config(ini::IniDocument::Parse(c.setup));
        // &*vifont points into the local optional, which outlives the call.
        WizardFont font = ChooseWizardFont(vifont ? &*vifont : nullptr, config);
        // Both inputs are joined into one label, so a failing field message shows which case it
        // came from.
        std::string where = c.vifont.value_or("(no vifont.ini)") + " | " + c.setup;
        EXPECT_EQ(font.file, c.expected.file) << where;
        EXPECT_EQ(font.name, c.expected.name) << where;
        EXPECT_EQ(font.textSize, c.expected.textSize) << where;
        EXPECT_EQ(font.titleSize, c.expected.titleSize) << where;
    }
}
