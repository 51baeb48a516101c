// What a silent run installs with: the choices an untouched wizard makes from the configuration.
#include <gtest/gtest.h>

#include "engine/actions/WizardDefaults.h"
#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"

namespace actions {
namespace {

// "<Tick>" stands for a variable whose value is "yes", "<AppName>" for the product's name.
class TickExpansion : public engine::RunPartsNotBuilt {
public:
    std::string ExpandText(engine::RunState&, std::string_view text) override {
        std::string out(text);
        for (auto [from, to] : {std::pair<std::string, std::string>{"<Tick>", "yes"}, {"<AppName>", "Demo"}})
            for (size_t at; (at = out.find(from)) != std::string::npos;) out.replace(at, from.size(), to);
        return out;
    }
};

struct Configured {
    explicit Configured(const std::string& ini, bool overwrite = false) {
        state.config = engine::SetupConfig(ini::IniDocument::Parse(ini));
        state.overwriteMode = overwrite;
        state.parts = &parts;
    }
    engine::RunState& State() { return state; }
    TickExpansion parts;
    engine::RunState state;
};

// Each shortcut box is shown, ticked, when some record's text mentions its locations (malformed
// records count: the boxes look at the text); the Start-menu box not when an installed copy is
// updated, whose program group stays as it is.
TEST(WizardDefaults, ShortcutBoxes) {
    struct Case {
        const char* shortcuts;
        bool overwrite, startMenu, desktop;
    };
    const Case cases[] = {
        {"", false, false, false},
        {"0=<Desktop>\\A.lnk*?a.exe*?*?*?*?*?0*?Normal*?No\r\n", false, false, true},
        {"0=<ProgramGroup>\\A.lnk*?a.exe*?*?*?*?*?0*?Normal*?No\r\n", false, true, false},
        {"0=<ProgramGroup>\\A.lnk*?a.exe*?*?*?*?*?0*?Normal*?No\r\n", true, false, false},
        {"0=<commonstartmenu>\\A.lnk\r\n1=C:\\x\\B.lnk*?b.exe*?*?*?*?*?0*?Normal*?No\r\n", false, true, false},
        {"0=C:\\x\\A.lnk*?a.exe*?*?/to <CommonDesktop>*?*?*?0*?Normal*?No\r\n", false, false, true},
    };
    for (const Case& c : cases) {
        Configured run(std::string("[Setup]\r\n[Shortcuts]\r\n") + c.shortcuts, c.overwrite);
        WizardChoices choices = UntouchedWizardChoices(run.state);
        EXPECT_EQ(choices.startMenuShortcutsChosen, c.startMenu) << c.shortcuts << " overwrite " << c.overwrite;
        EXPECT_EQ(choices.desktopShortcutsChosen, c.desktop) << c.shortcuts << " overwrite " << c.overwrite;
    }
}

TEST(WizardDefaults, AssociationAndStartupBoxes) {
    WizardChoices none = UntouchedWizardChoices(Configured("[Setup]\r\n").State());
    EXPECT_FALSE(none.associationsChosen);
    EXPECT_FALSE(none.runOnStartupChosen);
    WizardChoices both = UntouchedWizardChoices(
        Configured("[Setup]\r\nLaunchOnStatup=1\r\n[Extensions]\r\n0=pdf*?a.exe*?*?*?0\r\n").State());
    EXPECT_TRUE(both.associationsChosen);
    EXPECT_TRUE(both.runOnStartupChosen);
}

// A component starts ticked when its last field, expanded, is "YES"; the unticked ones give their
// links (a record too short to have a link gives an empty one). Without the list nothing is left out.
TEST(WizardDefaults, ComponentsAsTheirRecordsSay) {
    const std::string components =
        "[Components]\r\n"
        "0=Main*?d*?$SourceDir*?$SIZE*?No*?Yes\r\n"
        "1=Extras*?d*?$AddonFiles*?*?Yes*?No\r\n"
        "2=Docs*?d*?\\Docs\\;*?*?Yes*?<Tick>\r\n"
        "3=Samples*?d*?\\Samples\\;*?*?Yes\r\n"
        "4=Broken\r\n";
    Configured run("[Setup]\r\nCustomComponents=1\r\n" + components);
    EXPECT_EQ(ComponentTicksDefault(run.state), (std::vector<bool>{true, false, true, false, false}));
    WizardChoices choices = UntouchedWizardChoices(run.state);
    EXPECT_TRUE(choices.componentListShown);
    EXPECT_EQ(choices.untickedComponentLinks, (std::vector<std::string>{"$AddonFiles", "\\Samples\\;", ""}));

    WizardChoices hidden = UntouchedWizardChoices(Configured("[Setup]\r\n" + components).State());
    EXPECT_FALSE(hidden.componentListShown);
    EXPECT_TRUE(hidden.untickedComponentLinks.empty());
}

TEST(WizardDefaults, ProgramGroupFieldStartsWithTheConfiguredGroupOrTheName) {
    EXPECT_EQ(ProgramGroupDefault(Configured("[Setup]\r\nProgramGroup=Tools\\<AppName>\r\n").State()), "Tools\\Demo");
    EXPECT_EQ(ProgramGroupDefault(Configured("[Setup]\r\n").State()), "Demo");
}

}  // namespace
}  // namespace actions
