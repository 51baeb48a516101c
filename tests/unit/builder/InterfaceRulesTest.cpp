// The Interface page's rules: what switching a box or an interface does to the other boxes, which
// controls the page enables, and the rules for languages, components, the license address and
// chosen files.
#include <gtest/gtest.h>

#include <functional>

#include "builder/project/InterfaceRules.h"
#include "builder/project/InterfaceSwitches.h"
#include "builder/project/ProjectFile.h"

namespace project {
namespace {

// ApplyTheme always clears the license, readme and user-info pages and the three finish actions,
// and marks the project modified. The other pages follow the theme. Under Classic the
// additional-tasks page follows whether a shortcut exists. Modern turns that page on even with no
// shortcut. Silent turns it off even with one.
TEST(ApplyTheme, DialogsFollowTheInterface) {
    struct Case {
        int theme;
        bool hasShortcut;
        bool welcome, destination, tasks, ready, finish, publisher, hideNames, beep;
    };
    // Each row lists theme, hasShortcut, then the expected welcome, destination, tasks, ready,
    // finish, publisher, hideNames and beep. For example, Modern without a shortcut expects ready
    // off but hide-names and beep on, while Classic expects both of those off.
    const Case cases[] = {
        {kThemeSilent, true, false, false, false, false, false, false, false, false},
        {kThemeClassic, false, true, true, false, true, true, true, false, false},
        {kThemeClassic, true, true, true, true, true, true, true, false, false},
        {kThemeModern, false, true, true, true, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        // A fresh Project per case keeps one theme's results from leaking into the next.
        Project p;
        p.theme = c.theme;
        if (c.hasShortcut) p.shortcuts = {{"<Desktop>"}};
        // These boxes start ticked so that the false expectations below prove ApplyTheme cleared
        // them, not that they were never set.
        p.dialogLicense = p.dialogReadme = p.dialogUserInfo = true;
        p.launchFile = p.customAction = p.restartComputer = true;
        ApplyTheme(p);
        // Failures are tagged with the theme number, since all cases share the same expectation
        // lines.
        SCOPED_TRACE(c.theme);
        EXPECT_EQ(p.dialogWelcome, c.welcome);
        EXPECT_FALSE(p.dialogLicense);
        EXPECT_FALSE(p.dialogReadme);
        EXPECT_FALSE(p.dialogUserInfo);
        EXPECT_EQ(p.dialogDestinationFolder, c.destination);
        EXPECT_EQ(p.dialogAdditionalTasks, c.tasks);
        EXPECT_EQ(p.dialogReady, c.ready);
        EXPECT_EQ(p.dialogFinish, c.finish);
        EXPECT_EQ(p.showPublisher, c.publisher);
        EXPECT_EQ(p.hideFileNames, c.hideNames);
        EXPECT_EQ(p.beep, c.beep);
        EXPECT_FALSE(p.launchFile || p.customAction || p.restartComputer);
        // ApplyTheme must flag the project as changed even though only switches moved.
        EXPECT_TRUE(p.IsModified());
    }
}

// ApplyTheme turns the license and user-info pages off. Their change rules fire only when a page
// goes from on to off. A page that was already off leaves its dependents untouched, which the last
// row checks with all four dependents staying ticked.
TEST(ApplyTheme, ChangeRulesRunOnlyWhenABoxChangesState) {
    struct Case {
        int theme;
        bool licenseBefore, userInfoBefore;
        bool acceptAfter, userNameAfter;
    };
    // Turning the user-info page off clears the name, company and custom fields under both themes.
    // Turning the license page off clears I-accept only under Modern.
    const Case cases[] = {
        {kThemeModern, true, true, false, false},
        {kThemeClassic, true, true, true, false},  // the "I accept" rule belongs to Modern
        {kThemeModern, false, false, true, true},  // nothing changed state
    };
    for (const Case& c : cases) {
        Project p;
        p.theme = c.theme;
        p.dialogLicense = c.licenseBefore;
        p.dialogUserInfo = c.userInfoBefore;
        // The dependents start ticked so each expectation shows whether a rule ran.
        p.acceptAgreement = true;
        p.infoUserName = p.infoCompany = p.infoCustom = true;
        ApplyTheme(p);
        EXPECT_EQ(p.acceptAgreement, c.acceptAfter) << c.theme;
        EXPECT_EQ(p.infoUserName, c.userNameAfter) << c.theme;
        EXPECT_EQ(p.infoCompany, c.userNameAfter) << c.theme;
        EXPECT_EQ(p.infoCustom, c.userNameAfter) << c.theme;
    }
}

// Each case runs `before` to build the state a switch reacts to, then `act` to flip one box, then
// checks `holds`. All of this starts from a default Project.
TEST(InterfaceSwitches, BoxesChangeTheBoxesThatDependOnThem) {
    struct Case {
        const char* what;
        std::function<void(Project&)> before, act;
        std::function<bool(const Project&)> holds;
    };
    // This is used where the default Project is already the needed starting state.
    const auto none = [](Project&) {};
    const Case cases[] = {
        {"Classic: the I-accept box follows the license page", [](Project& p) { p.theme = kThemeClassic; },
         [](Project& p) { SwitchLicensePage(p, true); }, [](const Project& p) { return p.acceptAgreement; }},
        {"Classic: license page off clears I-accept",
         [](Project& p) { p.theme = kThemeClassic, p.dialogLicense = p.acceptAgreement = true; },
         [](Project& p) { SwitchLicensePage(p, false); }, [](const Project& p) { return !p.acceptAgreement; }},
        {"Modern: license page on leaves I-accept cleared",
         [](Project& p) { p.theme = kThemeModern, p.acceptAgreement = true; },
         [](Project& p) { SwitchLicensePage(p, true); },
         [](const Project& p) { return p.dialogLicense && !p.acceptAgreement; }},
        {"Welcome off clears the publisher box", [](Project& p) { p.dialogWelcome = p.showPublisher = true; },
         [](Project& p) { SetDialogWelcome(p, false); }, [](const Project& p) { return !p.showPublisher; }},
        {"custom field on ticks Required", none, [](Project& p) { SwitchCustomField(p, true); },
         [](const Project& p) { return p.infoCustom && p.infoCustomReq; }},
        {"launch on ticks Checked by Default", none, [](Project& p) { SwitchLaunchFile(p, true); },
         [](const Project& p) { return p.launchFile && p.launchFileChecked; }},
        {"restart clears both finish actions",
         [](Project& p) { SwitchLaunchFile(p, true), SwitchCustomAction(p, true); },
         [](Project& p) { SwitchRestartComputer(p, true); },
         [](const Project& p) {
             // Turning restart on clears both finish actions together with their
             // checked-by-default flags, even though launch and custom action were switched on
             // just before.
             return p.restartComputer && !p.launchFile && !p.launchFileChecked && !p.customAction &&
                    !p.customActionChecked;
         }},
        {"restart off brings nothing back", [](Project& p) { p.restartComputer = true; },
         [](Project& p) { SwitchRestartComputer(p, false); },
         [](const Project& p) { return !p.restartComputer && !p.launchFile && !p.customAction; }},
        {"picking Modern clears Run as Administrator", [](Project& p) { p.runAsAdmin = true; },
         [](Project& p) { ChangeTheme(p, kThemeModern); },
         [](const Project& p) { return p.theme == kThemeModern && !p.runAsAdmin && p.IsModified(); }},
        {"picking Classic keeps Run as Administrator", [](Project& p) { p.runAsAdmin = true; },
         [](Project& p) { ChangeTheme(p, kThemeClassic); }, [](const Project& p) { return p.runAsAdmin; }},
    };
    // The order matters: `before` must run before `act`, or the switch would see a default
    // project.
    for (const Case& c : cases) {
        Project p;
        c.before(p);
        c.act(p);
        EXPECT_TRUE(c.holds(p)) << c.what;
    }
}

// InterfaceControlsOf derives which page controls are enabled or shown from the theme alone.
// Silent offers none of the listed controls. Classic shows the classic bitmaps but neither the
// logo nor the template editor. Modern shows the logo and the template editor and disables the
// welcome and readme boxes.
TEST(InterfaceControls, TheInterfaceDecidesWhatThePageOffers) {
    struct Case {
        int theme;
        // These are the expected controls, in the order the EXPECT_EQ lines below check them.
        bool welcome, readme, license, beep, font, restart, classicBitmaps, logo, defaultBitmaps, templateEditor;
    };
    const Case cases[] = {
        {kThemeSilent, false, false, false, false, false, false, false, false, false, false},
        {kThemeClassic, true, true, true, true, true, true, true, false, true, false},
        {kThemeModern, false, false, true, true, true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        Project p;
        p.theme = c.theme;
        // The controls are computed from the project and returned by value; only the result is
        // checked here.
        const InterfaceControls controls = InterfaceControlsOf(p);
        SCOPED_TRACE(c.theme);
        EXPECT_EQ(controls.welcome, c.welcome);
        EXPECT_EQ(controls.readme, c.readme);
        EXPECT_EQ(controls.license, c.license);
        EXPECT_EQ(controls.beep, c.beep);
        EXPECT_EQ(controls.font, c.font);
        EXPECT_EQ(controls.restart, c.restart);
        EXPECT_EQ(controls.classicBitmapsShown, c.classicBitmaps);
        EXPECT_EQ(controls.logoShown, c.logo);
        EXPECT_EQ(controls.defaultBitmapsShown, c.defaultBitmaps);
        EXPECT_EQ(controls.templateEditorShown, c.templateEditor);
    }
}

// Each case tweaks a Classic project and checks the enabled state of the dependent fields. A child
// control is enabled only when every box above it is on.
TEST(InterfaceControls, BoxesEnableTheirFields) {
    struct Case {
        const char* what;
        std::function<void(Project&)> set;
        std::function<bool(const InterfaceControls&)> holds;
    };
    // In the info cases, infoCustomType 2 is the File type, 3 the Folder type and 1 Number, as the
    // case names give them.
    const Case cases[] = {
        {"publisher needs Welcome", [](Project& p) { p.dialogWelcome = false; },
         [](const InterfaceControls& c) { return !c.publisher; }},
        {"I-accept needs the license page under Classic", [](Project& p) { p.dialogLicense = true; },
         [](const InterfaceControls& c) { return c.acceptAgreement && c.licenseFile; }},
        {"no I-accept under Modern", [](Project& p) { p.theme = kThemeModern, p.dialogLicense = true; },
         [](const InterfaceControls& c) { return !c.acceptAgreement && c.licenseFile; }},
        {"Required needs the page and its field", [](Project& p) { p.dialogUserInfo = true, p.infoCompany = true; },
         [](const InterfaceControls& c) { return c.infoBoxes && c.companyRequired && !c.userNameRequired; }},
        {"a field box of a hidden page enables nothing",
         [](Project& p) { p.dialogUserInfo = false, p.infoCustom = true, p.infoCustomType = 2; },
         [](const InterfaceControls& c) { return !c.infoBoxes && !c.customRequired && !c.customMustExist; }},
        {"must-exist for the File type",
         [](Project& p) { p.dialogUserInfo = p.infoCustom = true, p.infoCustomType = 2; },
         [](const InterfaceControls& c) { return c.customFieldText && c.customMustExist; }},
        {"must-exist for the Folder type",
         [](Project& p) { p.dialogUserInfo = p.infoCustom = true, p.infoCustomType = 3; },
         [](const InterfaceControls& c) { return c.customMustExist; }},
        {"no must-exist for Number", [](Project& p) { p.dialogUserInfo = p.infoCustom = true, p.infoCustomType = 1; },
         [](const InterfaceControls& c) { return c.customFieldText && !c.customMustExist; }},
        {"size method needs components and the size box",
         [](Project& p) { p.customComponents = true, p.calcCompoSize = false; },
         [](const InterfaceControls& c) { return c.componentFields && !c.sizeMethod; }},
        {"size box without components", [](Project& p) { p.calcCompoSize = true; },
         [](const InterfaceControls& c) { return !c.componentFields && !c.sizeMethod; }},
        {"restart disables both finish actions and their fields",
         [](Project& p) { p.restartComputer = p.launchFile = p.customAction = true; },
         [](const InterfaceControls& c) {
             // With restart ticked, both finish-action boxes and their fields are disabled, even
             // though launch and custom action are themselves ticked.
             return !c.launchFile && !c.customAction && !c.launchFields && !c.customActionFields;
         }},
        {"launch enables its fields", [](Project& p) { p.launchFile = true; },
         [](const InterfaceControls& c) { return c.launchFile && c.launchFields && !c.customActionFields; }},
        {"custom check box and combo box", [](Project& p) { p.infoCustomBox = true; },
         [](const InterfaceControls& c) { return c.customBoxFields && !c.comboFields; }},
    };
    for (const Case& c : cases) {
        Project p;
        // The theme is set before `set`, so a case that picks Modern overrides the Classic
        // default.
        p.theme = kThemeClassic;
        c.set(p);
        EXPECT_TRUE(c.holds(InterfaceControlsOf(p))) << c.what;
    }
}

// RefreshedLanguages keeps only the offered name that equals the builder's language exactly, so
// "english" matches nothing. FirstLanguage returns the first entry, or an empty string for an
// empty list.
TEST(InterfaceRules, RefreshTicksOnlyTheBuildersOwnLanguage) {
    const std::vector<std::string> offered = {"Deutsch", "English", "Français"};
    EXPECT_EQ(RefreshedLanguages(offered, "English"), std::vector<std::string>{"English"});
    EXPECT_EQ(RefreshedLanguages(offered, "Français"), std::vector<std::string>{"Français"});
    EXPECT_TRUE(RefreshedLanguages(offered, "english").empty());  // names compare exactly
    EXPECT_TRUE(RefreshedLanguages({}, "English").empty());
    EXPECT_EQ(FirstLanguage({"German", "English"}), "German");
    EXPECT_EQ(FirstLanguage({}), "");  // every language unticked: no default

    // NewProject rebuilds the language list from context.setupLanguages, dropping whatever the
    // project had ticked before.
    BuilderContext context;
    context.setupLanguages = offered;
    Project p;
    p.languages = {"Deutsch", "Français"};
    NewProject(p, context);
    // Deutsch and Français are gone, and English becomes both the only language and the default.
    EXPECT_EQ(p.languages, std::vector<std::string>{"English"});
    EXPECT_EQ(p.defaultLanguage, "English");
}

// ComponentSize removes every space, inside the text as well as at its ends. For example, "1 048
// 576" becomes "1048576" and a text of only spaces becomes empty. Texts without spaces, such as
// "$size", pass unchanged.
TEST(InterfaceRules, ComponentSizesLoseTheirSpaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 048 576", "1048576"}, {" 12 ", "12"}, {"$size", "$size"}, {"", ""}, {"  ", ""}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(ComponentSize(typed), stored) << typed;
}

TEST(InterfaceRules, ComponentEditorKeepsItsTextsAndResetsTheTwoChoices) {
    // Add: the texts of the previous use stay, enabled and checked start as "Yes" and "No".
    Record values = {"Docs", "Manuals", "$SourceDir", "10", "No", "Yes"};
    // Add keeps the first four texts from the last use and sets the two choices back to "Yes" then
    // "No".
    ResetComponentForAdd(values);
    EXPECT_EQ(values, (Record{"Docs", "Manuals", "$SourceDir", "10", "Yes", "No"}));

    // Edit: the choices match without regard to case; an unknown text keeps the previous choice.
    struct Case {
        Record previous, row, filled;
    };
    const Case cases[] = {
        {NewComponent(), {"A", "d", "$AllFiles", "5", "no", "YES"}, {"A", "d", "$AllFiles", "5", "No", "Yes"}},
        {{"", "", "", "", "No", "Yes"}, {"B", "", "x", "", "maybe", ""}, {"B", "", "x", "", "No", "Yes"}},
        {NewComponent(), {"C", "", "", ""}, {"C", "", "", "", "Yes", "No"}},  // a short row
    };
    // `filled` starts from `previous`, so a choice whose text is unknown, or missing in a short
    // row, keeps the previous value. The first row shows "no" and "YES" becoming the stored
    // spellings "No" and "Yes". The second row shows "maybe" and "" keeping "No" and "Yes".
    for (const Case& c : cases) {
        Record filled = c.previous;
        FillComponentFromRow(filled, c.row);
        EXPECT_EQ(filled, c.filled) << c.row[0];
    }
}

// AcceptComponent rejects a name that is empty or all spaces and then leaves the row untouched, so
// "1 0" survives. On acceptance only the size loses its spaces; the name keeps its padding, as "
// Docs " shows.
TEST(InterfaceRules, ComponentOkNeedsANameAndStoresTheSizeWithoutSpaces) {
    struct Case {
        Record typed;
        bool accepted;
        Record stored;
    };
    const Case cases[] = {
        {{"Docs", "", "$AddonFiles", "1 048 576", "Yes", "No"},
         true,
         {"Docs", "", "$AddonFiles", "1048576", "Yes", "No"}},
        {{" Docs ", "", "", "", "No", "Yes"}, true, {" Docs ", "", "", "", "No", "Yes"}},
        {{"", "d", "", "1 0", "Yes", "No"}, false, {"", "d", "", "1 0", "Yes", "No"}},
        {{"   ", "", "", "", "Yes", "No"}, false, {"   ", "", "", "", "Yes", "No"}},
    };
    for (const Case& c : cases) {
        Record row = c.typed;
        EXPECT_EQ(AcceptComponent(row), c.accepted) << c.typed[0];
        EXPECT_EQ(row, c.stored) << c.typed[0];
    }
}

// ComboItemsFromLines splits on CRLF or a bare LF and keeps empty inner lines. ComboItemsAsLines
// joins with CRLF and adds no final break. The round trip therefore normalizes text: "One\nTwo"
// comes back as "One\r\nTwo", and "\r\n" becomes one empty item that joins back to an empty text.
TEST(InterfaceRules, ComboItemsAreTheLinesOfTheirField) {
    struct Case {
        const char* lines;
        std::vector<std::string> items;
        const char* shown;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"One", {"One"}, "One"},
        {"One\r\nTwo\r\n", {"One", "Two"}, "One\r\nTwo"},  // a final line break adds nothing
        {"One\r\n\r\nThree", {"One", "", "Three"}, "One\r\n\r\nThree"},
        {"One\nTwo", {"One", "Two"}, "One\r\nTwo"},
        {"\r\n", {""}, ""},
    };
    // Both directions are checked on every case, so a case fixes the parse and the text shown
    // after it.
    for (const Case& c : cases) {
        EXPECT_EQ(ComboItemsFromLines(c.lines), c.items) << c.lines;
        EXPECT_EQ(ComboItemsAsLines(c.items), c.shown) << c.lines;
    }
}

// AddStandardComponents appends the two standard rows after the existing ones. It also sets the
// caption and ticks must-select and size calculation, and marks the project modified.
TEST(InterfaceRules, StandardComponentsAreAppendedWithTheirOptions) {
    Project p;
    p.components = {{"Mine", "", "$AllFiles", "", "Yes", "No"}};
    AddStandardComponents(p);
    EXPECT_EQ(p.customComponentsText, "Select Components");
    EXPECT_TRUE(p.compoMustSelect && p.calcCompoSize && p.IsModified());
    // "Main Application" starts unticked and checked, while "Additional Files" starts ticked and
    // unchecked. Both take their size from "$size".
    const std::vector<Record> expected = {{"Mine", "", "$AllFiles", "", "Yes", "No"},
                                          {"Main Application", "", "$SourceDir", "$size", "No", "Yes"},
                                          {"Additional Files", "", "$AddonFiles", "$size", "Yes", "No"}};
    EXPECT_EQ(p.components, expected);

    p.customComponentsText = "Parts";
    // A second call appends the pair again, which gives five rows, because existing standard rows
    // are not looked for. The caption the author typed is kept.
    AddStandardComponents(p);
    EXPECT_EQ(p.customComponentsText, "Parts");  // a name the author gave stays
    EXPECT_EQ(p.components.size(), 5u);
    // NewComponent gives four empty texts with the default choices "Yes" and "No".
    EXPECT_EQ(NewComponent(), (Record{"", "", "", "", "Yes", "No"}));
}

// IsWebAddress wants a scheme followed by "://". A host name without a scheme fails, and so does a
// drive path, whose colon is not followed by "//".
TEST(InterfaceRules, ALicenseAddressNeedsAScheme) {
    const std::pair<const char*, bool> cases[] = {{"https://example.com/eula.html", true},
                                                  {"ftp://host/eula.txt", true},
                                                  {"www.example.com/eula.html", false},
                                                  {"C:\\eula.rtf", false},
                                                  {"", false}};
    for (const auto& [text, address] : cases) EXPECT_EQ(IsWebAddress(text), address) << text;
}

// WithBuilderFolderVariable replaces a leading builder folder with <VIDir>. The match ignores case
// and accepts the folder with or without a trailing backslash. It must end at a folder boundary,
// so VIX is not matched, and it must start at the beginning of the path. An empty builder folder
// leaves every path as it is.
TEST(InterfaceRules, ChosenFilesKeepTheBuilderFolderAsAVariable) {
    struct Case {
        const char* path;
        const char* builderDir;
        const char* kept;
    };
    const Case cases[] = {
        {"C:\\Program Files\\VI\\Bitmaps\\Wizard\\02.bmp", "C:\\Program Files\\VI", "<VIDir>\\Bitmaps\\Wizard\\02.bmp"},
        {"c:\\program files\\vi\\Bitmaps\\a.bmp", "C:\\Program Files\\VI\\", "<VIDir>\\Bitmaps\\a.bmp"},
        {"C:\\Program Files\\VIX\\a.bmp", "C:\\Program Files\\VI", "C:\\Program Files\\VIX\\a.bmp"},
        {"D:\\Art\\C:\\Program Files\\VI\\a.bmp", "C:\\Program Files\\VI", "D:\\Art\\C:\\Program Files\\VI\\a.bmp"},
        {"D:\\a.bmp", "", "D:\\a.bmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithBuilderFolderVariable(c.path, c.builderDir), c.kept) << c.path;
}

// PathInsideFolder returns the part after the folder only for a path strictly inside it, comparing
// without regard to case. A sibling that shares the prefix (Demo2) gives nullopt, and so does the
// folder itself.
TEST(InterfaceRules, FilesInsideTheProjectFolderBecomeRelative) {
    const char* folder = "D:\\Projects\\Demo";
    EXPECT_EQ(PathInsideFolder("D:\\Projects\\Demo\\art\\logo.bmp", folder), "art\\logo.bmp");
    EXPECT_EQ(PathInsideFolder("d:\\projects\\demo\\eula.rtf", folder), "eula.rtf");
    EXPECT_EQ(PathInsideFolder("D:\\Projects\\Demo2\\eula.rtf", folder), std::nullopt);
    EXPECT_EQ(PathInsideFolder("D:\\Projects\\Demo", folder), std::nullopt);
    EXPECT_EQ(PathInsideFolder("D:\\Other\\eula.rtf", folder), std::nullopt);
}

}  // namespace
}  // namespace project
