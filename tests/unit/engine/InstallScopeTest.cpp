// The install scope after the first activation: "InstallLevel", the choice, "/ALL" and "/CU", and
// the fallback to the current user when no Destination page can ask for administrator rights.
#include "engine/checks/InstallScope.h"

#include <gtest/gtest.h>

#include "engine/core/RunState.h"
#include "engine/core/Startup.h"

namespace {

// One table row: the configuration and run inputs first (InstallLevel, arguments, administrator,
// silent, Destination page enabled), then what the scope code must leave in the state.
struct Case {
    const char* what;
    int level;
    std::vector<std::string> args;
    bool admin;
    bool silent;
    bool destinationPage;
    // expected
    bool currentUser;
    // Rows pair 0 with the current user and 1 with all users. It is compared against
    // scopeChoiceItem only when the choice was shown.
    int item;  // -1: no choice shown
    // Every row with "/ALL" or "/CU" that shows a choice expects false: a switch locks the choice
    // instead of only preselecting it.
    bool choiceEnabled;
    // Expected installDir: either the InstallDir or the AltInstallDir written into the INI text by
    // Scoped.
    const char* folder;
};

// Builds the state in startup order: config, command line, rights and silent flag, then the two
// Startup steps, then the scope code. The order matters because ApplyScopeSwitches works on
// whatever choice OfferScopeChoice left.
engine::RunState Scoped(const Case& c) {
    engine::RunState s;
    // DialogDestinationFolder is the only way the row's destinationPage reaches the state. Without
    // that page there is nothing to ask for rights, so the rows expect the current-user fallback.
    s.config = engine::SetupConfig(ini::IniDocument::Parse(
        "[Setup]\r\nInstallLevel=" + std::to_string(c.level) +
        "\r\nInstallDir=C:\\Program Files\\App\r\nAltInstallDir=C:\\Users\\me\\App\r\nDialogDestinationFolder=" +
        (c.destinationPage ? "1" : "0") + "\r\n"));
    s.commandLine = engine::CommandLine(c.args);
    s.system.administrator = c.admin;
    s.silent = c.silent;
    // Configured values and page switches are read before the scope code, so the Destination page
    // setting is already in the state when the fallback is decided.
    engine::ReadConfiguredValues(s);
    engine::SetPageSwitches(s);
    // installDir starts as the all-users folder. A row expecting the user folder therefore proves
    // the scope code replaced it.
    s.installDir = "C:\\Program Files\\App";
    // Levels 0 and 1 never offer the choice, which is why their rows expect item -1.
    if (c.level > 1) checks::OfferScopeChoice(s);
    // Example: "silent without rights falls back" is level 2, not an administrator, silent, with
    // the page present. The result is the current user, item 0, choice still enabled and the user
    // folder. "/ALL is never overruled" has the same inputs plus "/ALL" and stays with all users,
    // item 1, disabled, Program Files.
    checks::ApplyScopeSwitches(s);
    return s;
}

}  // namespace

TEST(InstallScope, LevelSwitchesAndAdministratorFallback) {
    const char* pf = "C:\\Program Files\\App";
    const char* user = "C:\\Users\\me\\App";
    const Case cases[] = {
        {"level 0: current user, no choice", 0, {}, true, false, true, true, -1, true, pf},
        {"level 1: all users, no choice", 1, {}, false, true, false, false, -1, true, pf},
        {"level 2 preselects all users", 2, {}, true, false, true, false, 1, true, pf},
        {"level 3 preselects the current user", 3, {}, true, false, true, true, 0, true, pf},
        {"/CU on level 2 fixes the current user; its folder", 2, {"/cu"}, true, false, true, true, 0, false, user},
        {"/ALL on level 3 fixes all users; its folder", 3, {"/ALL"}, true, false, true, false, 1, false, user},
        {"/CU wins over /ALL", 2, {"/ALL", "/CU"}, true, false, true, true, 0, false, user},
        {"/D keeps the folder", 2, {"/CU", "/D", pf}, true, false, true, true, 0, false, pf},
        {"/ALL without a choice", 0, {"/ALL"}, true, false, true, false, -1, true, pf},
        {"silent without rights falls back", 2, {}, false, true, true, true, 0, true, user},
        {"no Destination page: falls back", 2, {}, false, false, false, true, 0, true, user},
        {"the page will ask: no fallback", 2, {}, false, false, true, false, 1, true, pf},
        {"/ALL is never overruled", 2, {"/ALL"}, false, true, true, false, 1, false, pf},
        {"with rights: no fallback", 2, {}, true, true, true, false, 1, true, pf},
    };
    // Each failure is tagged with the row's description, since all rows share one test.
    for (const Case& c : cases) {
        engine::RunState s = Scoped(c);
        EXPECT_EQ(s.currentUserScope, c.currentUser) << c.what;
        // When no choice was shown, the item is mapped to -1 so it can be compared with the table.
        EXPECT_EQ(s.scopeChoiceShown ? s.scopeChoiceItem : -1, c.item) << c.what;
        EXPECT_EQ(s.scopeChoiceEnabled, c.choiceEnabled) << c.what;
        EXPECT_EQ(s.installDir, c.folder) << c.what;
    }
}

// An installed copy that is overwritten keeps the scope and folder it was found with, whatever
// "/ALL" or "/CU" say: its files, key and log are there.
TEST(InstallScope, OverwrittenCopyKeepsItsScope) {
    // The found folder differs from both configured folders, so an unchanged installDir can only
    // come from the overwrite handling.
    const char* found = "C:\\Users\\me\\Old App";
    // All four pairings are covered, including a switch that contradicts the found scope.
    for (bool foundForCurrentUser : {true, false}) {
        for (const char* scopeSwitch : {"/ALL", "/CU"}) {
            engine::RunState s;
            s.config =
                engine::SetupConfig(ini::IniDocument::Parse("[Setup]\r\nInstallLevel=2\r\nInstallDir=C:\\Program "
                                                            "Files\\App\r\nAltInstallDir=C:\\Users\\me\\App\r\n"));
            s.commandLine = engine::CommandLine({scopeSwitch});
            // The choice is offered before the overwrite state is set, as in a real run where the
            // previous-version handling comes later.
            checks::OfferScopeChoice(s);
            // What the previous-version handling sets for the copy it found.
            s.overwriteMode = true;
            s.installDir = found;
            s.currentUserScope = foundForCurrentUser;
            s.scopeChoiceItem = foundForCurrentUser ? 0 : 1;
            s.scopeChoiceEnabled = false;
            // With overwriteMode set, the switches must change neither the scope, the item nor the
            // folder.
            checks::ApplyScopeSwitches(s);
            EXPECT_EQ(s.currentUserScope, foundForCurrentUser) << scopeSwitch;
            EXPECT_EQ(s.scopeChoiceItem, foundForCurrentUser ? 0 : 1) << scopeSwitch;
            EXPECT_EQ(s.installDir, found) << scopeSwitch;
        }
    }
}
