// The wizard's task boxes, custom controls and components as built from the configuration, and the
// choices a silent run (or an untouched wizard) installs with.
#include <gtest/gtest.h>

#include <optional>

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
    explicit Configured(const std::string& ini, bool overwrite = false, std::vector<std::string> variables = {}) {
        state.config = engine::SetupConfig(ini::IniDocument::Parse(ini));
        state.options = engine::SetupOptions(state.config.Text(setupkeys::kSetupParameters));
        state.language = engine::LanguageFile(
            "English", ini::IniDocument::Parse("[AdditionalTasks]\r\n3=Start menu\r\n4=Desktop\r\n6=Open%s with "
                                               "<AppName>\r\n"));
        state.overwriteMode = overwrite;
        state.parts = &parts;
        vars.list = std::move(variables);
    }
    engine::RunState& State() { return state; }
    const engine::WizardControls& Built() {
        BuildWizardControls(state, vars);
        return state.controls;
    }
    WizardChoices Choices() { return ChoicesOf(Built()); }
    TickExpansion parts;
    engine::RunState state;
    VariableState vars;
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
        WizardChoices choices = run.Choices();
        EXPECT_EQ(choices.startMenuShortcutsChosen, c.startMenu) << c.shortcuts << " overwrite " << c.overwrite;
        EXPECT_EQ(choices.desktopShortcutsChosen, c.desktop) << c.shortcuts << " overwrite " << c.overwrite;
    }
}

// The association box names every extension after " ."; the startup box takes its fallback caption.
TEST(WizardDefaults, AssociationAndStartupBoxes) {
    WizardChoices none = Configured("[Setup]\r\n").Choices();
    EXPECT_FALSE(none.associationsChosen);
    EXPECT_FALSE(none.runOnStartupChosen);
    Configured run("[Setup]\r\nLaunchOnStatup=1\r\n[Extensions]\r\n0=txt*?a.exe*?*?*?0\r\n1=log*?a.exe*?*?*?0\r\n");
    const engine::WizardControls& built = run.Built();
    EXPECT_EQ(built.associations.caption, "Open .txt .log with Demo");
    EXPECT_EQ(built.startup.caption, "Run the program on Windows startup");
    WizardChoices both = ChoicesOf(built);
    EXPECT_TRUE(both.associationsChosen);
    EXPECT_TRUE(both.runOnStartupChosen);
    // A box the user unticks, or one that is not shown, chooses nothing.
    engine::WizardControls changed = built;
    changed.associations.ticked = false;
    changed.startup.shown = false;
    EXPECT_FALSE(ChoicesOf(changed).associationsChosen);
    EXPECT_FALSE(ChoicesOf(changed).runOnStartupChosen);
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
    Configured run("[Setup]\r\nCustomComponents=1\r\nCustomComponentsText=Parts\r\n" + components);
    const engine::ComponentListControl& list = run.Built().components;
    EXPECT_EQ(list.caption, "Parts");
    std::vector<bool> ticked, enabled;
    std::vector<std::string> names;
    for (const engine::ComponentEntry& e : list.entries) {
        ticked.push_back(e.ticked);
        enabled.push_back(e.enabled);
        names.push_back(e.name);
    }
    EXPECT_EQ(ticked, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Extras", "Docs", "Samples", "Broken"}));
    WizardChoices choices = ChoicesOf(run.state.controls);
    EXPECT_TRUE(choices.componentListShown);
    EXPECT_EQ(choices.untickedComponentLinks, (std::vector<std::string>{"$AddonFiles", "\\Samples\\;", ""}));

    WizardChoices hidden = Configured("[Setup]\r\n" + components).Choices();
    EXPECT_FALSE(hidden.componentListShown);
    EXPECT_TRUE(hidden.untickedComponentLinks.empty());
}

// The custom check box starts as "InfoCustomBoxReq" says; a "<CheckBox>" definition overrides it
// (inverted by "-inversecheckbox"), else a "<SetCustomCheckBox>" variable of exactly "YES" does.
// "<ENABLECHECKBOX>" disables it when not empty; "-enablecheckbox1"/"2" then enable it only while
// ticked / unticked.
TEST(WizardDefaults, CustomCheckBox) {
    struct Case {
        const char* setup;
        std::vector<std::string> variables;
        std::optional<int> checkBox;
        bool shown, ticked, enabled;
    };
    const Case cases[] = {
        {"InfoCustomBox=0\r\nInfoCustomBoxReq=1\r\n", {}, {}, false, false, true},
        {"InfoCustomBox=1\r\n", {}, {}, true, false, true},
        {"InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\n", {}, {}, true, true, true},
        {"InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\n", {"<SetCustomCheckBox>?No"}, {}, true, false, true},
        {"InfoCustomBox=1\r\n", {"<setcustomcheckbox>?YES"}, {}, true, true, true},
        {"InfoCustomBox=1\r\n", {"<SetCustomCheckBox>?yes"}, {}, true, false, true},
        {"InfoCustomBox=1\r\n", {"<SetCustomCheckBox>?No"}, 1, true, true, true},
        {"InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\n", {}, 0, true, false, true},
        {"InfoCustomBox=1\r\nSetupParameters=-inversecheckbox\r\n", {}, 0, true, true, true},
        {"InfoCustomBox=1\r\nSetupParameters=-inversecheckbox\r\n", {}, 1, true, false, true},
        {"InfoCustomBox=1\r\n", {"<ENABLECHECKBOX>?off"}, {}, true, false, false},
        {"InfoCustomBox=1\r\n", {"<ENABLECHECKBOX>?"}, {}, true, false, true},
        {"InfoCustomBox=1\r\nSetupParameters=-enablecheckbox1\r\n", {}, {}, true, false, false},
        {"InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\nSetupParameters=-enablecheckbox1\r\n", {}, {}, true, true, true},
        {"InfoCustomBox=1\r\nInfoCustomBoxReq=1\r\nSetupParameters=-enablecheckbox2\r\n", {}, {}, true, true, false},
    };
    for (const Case& c : cases) {
        Configured run(std::string("[Setup]\r\nInfoCustomBoxName=Extras for <AppName>\r\n") + c.setup, false,
                       c.variables);
        run.vars.checkBoxInitial = c.checkBox;
        const engine::CheckBoxControl& box = run.Built().customBox;
        std::string what = std::string(c.setup) + (c.variables.empty() ? "" : c.variables[0]) +
                           (c.checkBox ? " <CheckBox>=" + std::to_string(*c.checkBox) : "");
        EXPECT_EQ(box.shown, c.shown) << what;
        EXPECT_EQ(box.ticked, c.ticked) << what;
        EXPECT_EQ(box.enabled, c.enabled) << what;
        if (c.shown) {
            EXPECT_EQ(box.caption, "Extras for Demo") << what;
        }
    }
}

// The custom list's items come from "##"-separated text; its position from "<ComboBoxIndex>", else
// "CustomComboDefItem"; a position that does not exist selects nothing. It is disabled when an
// installed copy is overwritten with "ComboBoxDisableOnUpgrade", or by a non-empty "<ENABLECOMBOBOX>".
TEST(WizardDefaults, CustomList) {
    struct Case {
        const char* setup;
        std::vector<std::string> variables;
        std::optional<int> index;
        bool overwrite;
        int selected;
        bool enabled;
    };
    const Case cases[] = {
        {"", {}, {}, false, -1, true},
        {"CustomComboDefItem=1\r\n", {}, {}, false, 1, true},
        {"CustomComboDefItem=1\r\n", {}, 2, false, 2, true},
        {"CustomComboDefItem=7\r\n", {}, {}, false, -1, true},
        {"CustomComboDefItem=1\r\n", {}, 3, false, -1, true},
        {"ComboBoxDisableOnUpgrade=1\r\n", {}, {}, true, -1, false},
        {"ComboBoxDisableOnUpgrade=1\r\n", {}, {}, false, -1, true},
        {"", {"<ENABLECOMBOBOX>?no"}, {}, false, -1, false},
    };
    for (const Case& c : cases) {
        Configured run(std::string("[Setup]\r\nCustomComboBox=1\r\nCustomComboBoxName=Edition\r\n"
                                   "CustomComboBoxItems=Home##Pro##<AppName> Server\r\n") +
                           c.setup,
                       c.overwrite, c.variables);
        run.vars.comboBoxInitial = c.index;
        const engine::CustomListControl& list = run.Built().customList;
        EXPECT_TRUE(list.shown);
        EXPECT_EQ(list.caption, "Edition");
        EXPECT_EQ(list.items, (std::vector<std::string>{"Home", "Pro", "Demo Server"}));
        EXPECT_EQ(list.selected, c.selected) << c.setup;
        EXPECT_EQ(list.enabled, c.enabled) << c.setup;
    }
    EXPECT_FALSE(Configured("[Setup]\r\nCustomComboBoxItems=a##b\r\n").Built().customList.shown);
}

// Built again (a language change): the shortcut boxes keep their states, the list its position.
TEST(WizardDefaults, RebuildKeepsShortcutBoxesAndTheListPosition) {
    Configured run("[Setup]\r\nCustomComboBox=1\r\nCustomComboBoxItems=a##b\r\n[Shortcuts]\r\n0=<Desktop>\\A.lnk\r\n");
    run.Built();
    run.state.controls.desktop.ticked = false;
    run.state.controls.customList.selected = 1;
    RebuildWizardControls(run.state, run.vars);
    EXPECT_TRUE(run.state.controls.desktop.shown);
    EXPECT_FALSE(run.state.controls.desktop.ticked);
    EXPECT_EQ(run.state.controls.desktop.caption, "Desktop");
    EXPECT_EQ(run.state.controls.customList.selected, 1);
}

TEST(WizardDefaults, ProgramGroupFieldStartsWithTheConfiguredGroupOrTheName) {
    EXPECT_EQ(ProgramGroupDefault(Configured("[Setup]\r\nProgramGroup=Tools\\<AppName>\r\n").State()), "Tools\\Demo");
    EXPECT_EQ(ProgramGroupDefault(Configured("[Setup]\r\n").State()), "Demo");
}

}  // namespace
}  // namespace actions
